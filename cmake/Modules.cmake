# Libraries above the symbol engine. Each block is added when its folder has sources.
macro(vantu_optional_library name dir)
  file(GLOB _probe CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/${dir}/*.cpp")
  if(_probe)
    vantu_library(${name} ${dir} ${ARGN})
  endif()
endmacro()

vantu_optional_library(vantu_document document vantu_barcode_engine pugixml::pugixml Qt6::Gui)
vantu_optional_library(vantu_printing printing vantu_document Qt6::Gui)
vantu_optional_library(vantu_import import PkgConfig::FREEXL Qt6::Core)
