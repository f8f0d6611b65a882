# One target per layer of src/RodDisplay, each in its own folder and linked only downward.
#
#   rod_layer(<target> <folder> [PURE | NO_WIDGETS] [USES <folder>...])
#
# <folder> is the layer's folder under src/RodDisplay (e.g. platform/graphics); USES lists the
# folders of the layers below it that its files may include. A layer's detail/ folder, which holds
# the helpers that its installed headers need and that no consumer includes, is part of the layer. Before the target compiles, every
# header and source in its folder is checked: an include of another layer's folder that USES does
# not name (an include that climbs, or reaches sideways) fails the build, and so does any Qt
# include in a PURE layer, or a Qt Widgets include (or one of Qt's print support, which stands on
# Widgets) in a NO_WIDGETS layer.
set(ROD_LAYER_CHECK_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/CheckLayerIncludes.cmake)

function(rod_layer target folder)
  cmake_parse_arguments(ARG "PURE;NO_WIDGETS" "" "USES" ${ARGN})
  set(dir ${PROJECT_SOURCE_DIR}/src/RodDisplay/${folder})
  file(GLOB files CONFIGURE_DEPENDS ${dir}/*.h ${dir}/*.cpp ${dir}/detail/*.h ${dir}/detail/*.cpp)
  # The folders of Qt's Widgets and print support headers, whose names a NO_WIDGETS layer must
  # not include.
  set(widget_dirs "")
  if(ARG_NO_WIDGETS)
    foreach(module IN ITEMS Widgets PrintSupport)
      get_target_property(dirs Qt6::${module} INTERFACE_INCLUDE_DIRECTORIES)
      foreach(dir_of_module IN LISTS dirs)
        if(dir_of_module MATCHES "/Qt${module}$")
          list(APPEND widget_dirs ${dir_of_module})
        endif()
      endforeach()
    endforeach()
    if(NOT widget_dirs)
      message(FATAL_ERROR "rod_layer: the headers of Qt Widgets were not found for ${folder}")
    endif()
  endif()
  string(MAKE_C_IDENTIFIER ${folder} stamp)
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${stamp}.layer-checked)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DFOLDER=${folder} -DDIR=${dir} "-DUSES=${ARG_USES}"
      -DPURE=${ARG_PURE} "-DWIDGET_DIRS=${widget_dirs}" -DSTAMP=${stamp} -P ${ROD_LAYER_CHECK_SCRIPT}
    DEPENDS ${files} ${ROD_LAYER_CHECK_SCRIPT}
    COMMENT "Checking the includes of the layer ${folder}"
    VERBATIM)
  add_custom_target(${target}_layer_check DEPENDS ${stamp})
  add_dependencies(${target} ${target}_layer_check)
  set_property(TARGET ${target} PROPERTY ROD_LAYER_FOLDER ${folder})
endfunction()
