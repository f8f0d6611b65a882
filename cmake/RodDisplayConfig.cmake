# RodDisplay::Plan, RodDisplay::PlanFile, RodDisplay::Optimiser, RodDisplay::Components and
# RodDisplay::Widgets, with the Qt 6 modules and other libraries each links:
#
#   find_package(RodDisplay 2.0 REQUIRED)                        # all five
#   find_package(RodDisplay 2.0 REQUIRED COMPONENTS Components)  # the components alone
#   find_package(RodDisplay 2.0 REQUIRED COMPONENTS Plan)        # the plan alone: no Qt
#   find_package(RodDisplay 2.0 REQUIRED COMPONENTS Optimiser)   # orders solved: no Qt
#
# The plan is plain C++. The plan files need Qt Core. The optimiser
# is plain C++ on the plan and needs COIN-OR's Clp and Cbc, found through pkg-config. The components
# need Qt Core and Gui, and Widgets for the message box they show when a program installs no
# dialog service; the widgets add PrintSupport, which printing needs, and libqrencode, which
# makes the labels' QR codes (found through pkg-config), and stand on the components and the plan.
include(CMakeFindDependencyMacro)

set(_rod_targets ${${CMAKE_FIND_PACKAGE_NAME}_FIND_COMPONENTS})
if(NOT _rod_targets)
  set(_rod_targets Plan PlanFile Optimiser Components Widgets)
endif()
foreach(_rod_target IN LISTS _rod_targets)
  if(NOT _rod_target MATCHES "^(Plan|PlanFile|Optimiser|Components|Widgets)$")
    set(${CMAKE_FIND_PACKAGE_NAME}_FOUND FALSE)
    set(${CMAKE_FIND_PACKAGE_NAME}_NOT_FOUND_MESSAGE
      "RodDisplay has no component ${_rod_target}: it has Plan, PlanFile, Optimiser, Components and Widgets")
    return()
  endif()
endforeach()

set(_rod_qt_modules)
if(PlanFile IN_LIST _rod_targets)
  list(APPEND _rod_qt_modules Core)
endif()
if(Optimiser IN_LIST _rod_targets)
  # The names the optimiser's exported link rules use, as src/RodDisplay/optimiser makes them.
  find_dependency(PkgConfig)
  if(NOT TARGET PkgConfig::COIN_CLP)
    pkg_check_modules(COIN_CLP QUIET IMPORTED_TARGET clp)
  endif()
  if(NOT TARGET PkgConfig::COIN_CBC)
    pkg_check_modules(COIN_CBC QUIET IMPORTED_TARGET cbc)
  endif()
  if(NOT TARGET PkgConfig::COIN_CLP OR NOT TARGET PkgConfig::COIN_CBC)
    set(${CMAKE_FIND_PACKAGE_NAME}_FOUND FALSE)
    set(${CMAKE_FIND_PACKAGE_NAME}_NOT_FOUND_MESSAGE
      "RodDisplay::Optimiser needs COIN-OR's Clp and Cbc (pkg-config clp and cbc), which were not found")
    return()
  endif()
endif()
if(Components IN_LIST _rod_targets OR Widgets IN_LIST _rod_targets)
  list(APPEND _rod_qt_modules Core Gui Widgets)
endif()
if(Widgets IN_LIST _rod_targets)
  list(APPEND _rod_qt_modules PrintSupport)
  if(NOT TARGET PkgConfig::QRENCODE)
    find_package(PkgConfig QUIET)
    if(PkgConfig_FOUND)
      pkg_check_modules(QRENCODE QUIET IMPORTED_TARGET libqrencode)
    endif()
    if(NOT TARGET PkgConfig::QRENCODE)
      set(${CMAKE_FIND_PACKAGE_NAME}_FOUND FALSE)
      set(${CMAKE_FIND_PACKAGE_NAME}_NOT_FOUND_MESSAGE
        "RodDisplay::Widgets needs libqrencode (found through pkg-config), which was not found")
      return()
    endif()
  endif()
endif()
if(_rod_qt_modules)
  list(REMOVE_DUPLICATES _rod_qt_modules)
  find_dependency(Qt6 COMPONENTS ${_rod_qt_modules})
endif()
include(${CMAKE_CURRENT_LIST_DIR}/RodDisplayTargets.cmake)
foreach(_rod_target IN LISTS _rod_targets)
  set(${CMAKE_FIND_PACKAGE_NAME}_${_rod_target}_FOUND TRUE)
endforeach()
unset(_rod_target)
unset(_rod_targets)
unset(_rod_qt_modules)
