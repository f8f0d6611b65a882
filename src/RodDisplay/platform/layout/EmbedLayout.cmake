# embed_layout(target file symbol)
#
# Compiles the layout text `file` (relative to the calling directory) into `target` as
#
#   extern const std::string_view <symbol>;
#
# holding the file's bytes exactly. The source is generated at build time and again whenever the
# file changes. Code that uses the layout declares the symbol itself.
function(embed_layout target file symbol)
  if(NOT symbol MATCHES "^[A-Za-z_][A-Za-z0-9_]*$")
    message(FATAL_ERROR "embed_layout: '${symbol}' is not a C++ identifier")
  endif()
  get_filename_component(input "${file}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  set(output "${CMAKE_CURRENT_BINARY_DIR}/${symbol}.layout.cpp")
  set(script "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/EmbedLayoutFile.cmake")
  add_custom_command(
    OUTPUT "${output}"
    COMMAND "${CMAKE_COMMAND}" "-DINPUT=${input}" "-DOUTPUT=${output}" "-DSYMBOL=${symbol}"
            -P "${script}"
    DEPENDS "${input}" "${script}"
    COMMENT "Embedding layout ${file} as ${symbol}"
    VERBATIM)
  target_sources(${target} PRIVATE "${output}")
endfunction()
