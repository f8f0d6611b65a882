# The configure-time form of WebAddress.h: the one kind of address the credit line may open, an
# http or https address of the characters RFC 3986 allows in one, less those that a shell or a
# CMake list would read as its own (";", quotes), and with every "%" starting an escape of two
# hex digits. Spaces, backslashes and control characters are no address characters at all.
#
#   rod_is_web_address(<text> <result variable>)
set(ROD_WEB_ADDRESS_REGEX
  "^https?://[A-Za-z0-9.-]+(:[0-9]+)?([/?#]([A-Za-z0-9._~:/?#@!$&()*+,=-]|%[0-9A-Fa-f][0-9A-Fa-f])*)?$")

function(rod_is_web_address text result)
  if("${text}" MATCHES "${ROD_WEB_ADDRESS_REGEX}")
    set(${result} TRUE PARENT_SCOPE)
  else()
    set(${result} FALSE PARENT_SCOPE)
  endif()
endfunction()
