# Libraries above the symbol engine. Each is added once its folder has sources.
macro(vantu_optional_library name dir)
  file(GLOB _probe CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/${dir}/*.cpp")
  if(_probe)
    vantu_library(${name} ${dir} ${ARGN})
  endif()
endmacro()

find_package(Qt6 REQUIRED COMPONENTS PrintSupport)

# Document layer: no widgets.
vantu_optional_library(vantu_document document vantu_barcode_engine pugixml::pugixml Qt6::Gui)
# Label renderer: draws the sets of the model on any painter; no widgets.
vantu_optional_library(vantu_render render vantu_document vantu_barcode_engine Qt6::Gui)
# Report layer and print job: no widgets. The pre-print check reads its symbols back with
# zxing-cpp.
find_package(ZXing REQUIRED)
vantu_optional_library(vantu_printing printing vantu_render vantu_document vantu_barcode_engine Qt6::Gui
                       ZXing::ZXing)
# Printers, their resolution and media, and jobs go through libcups on this platform; Windows
# builds keep the printer's device context and the printer layer's stub. Debian's libcups ships
# no pkg-config file, so CMake's own module finds it there.
if(TARGET vantu_printing AND NOT WIN32)
  pkg_check_modules(CUPS QUIET IMPORTED_TARGET cups)
  if(CUPS_FOUND)
    set(VANTU_CUPS_TARGET PkgConfig::CUPS)
  else()
    find_package(Cups REQUIRED)
    set(VANTU_CUPS_TARGET Cups::Cups)
  endif()
  target_link_libraries(vantu_printing PUBLIC ${VANTU_CUPS_TARGET})
endif()
# Spreadsheet layer: no widgets.
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
vantu_optional_library(vantu_import import vantu_document PkgConfig::LIBZIP pugixml::pugixml
                       Qt6::Core)
# The .xls record reader over libgsf's compound files: linked only by the reader process and its
# fuzz target, never by the designer or the command line.
if(TARGET vantu_import)
  pkg_check_modules(LIBGSF REQUIRED IMPORTED_TARGET libgsf-1)
  vantu_optional_library(vantu_xls import/xls vantu_import PkgConfig::LIBGSF)
endif()
# Designer components (rulers, design surface, elements, inspector).
set(_designer_links vantu_barcode_control Qt6::Widgets)
if(TARGET vantu_document)
  list(APPEND _designer_links vantu_document vantu_render)
endif()
vantu_optional_library(vantu_designer designer ${_designer_links})
# New-label wizard and the small control kit its fields are made of.
vantu_optional_library(vantu_wizard wizard vantu_designer Qt6::Widgets)
# The spreadsheet import dialog: widgets over the spreadsheet layer.
if(TARGET vantu_import AND TARGET vantu_wizard)
  vantu_optional_library(vantu_import_dialog import/dialog vantu_import vantu_wizard vantu_designer Qt6::Widgets)
endif()
