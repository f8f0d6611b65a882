# RodDisplay::Plan, RodDisplay::Components and RodDisplay::Widgets, with the Qt 6 modules they
# link.
include(CMakeFindDependencyMacro)
find_dependency(Qt6 COMPONENTS Core Gui Svg Widgets PrintSupport)
include(${CMAKE_CURRENT_LIST_DIR}/RodDisplayTargets.cmake)
