# Precompiled headers: the Qt and standard headers that most of our files
# include are parsed once per build instead of once per file.
#
# Two sets, each made once by a target of its own and reused by every target
# of ours that compiles against Qt: one for code that links Qt's widgets and
# one for code that links only Qt Gui (the RTF library, the address scan), so
# that code still cannot use widgets without linking them. Only Core, Gui and
# Widgets headers go in: none of them reads a macro that differs between our
# targets, so one header serves targets with different Qt modules. QtTest's
# headers do read each target's QT_*_LIB and QT_TESTCASE_* definitions and
# stay out.
#
# A target that reuses a header must compile with the same flags as the one
# that made it; GCC refuses a mismatch (-Winvalid-pch, an error with -Werror).
# The fuzz targets add flags of their own, so their builds go without.

include(CMakeDependentOption)
cmake_dependent_option(TRAWLEX_PRECOMPILE_HEADERS "Precompile the Qt and standard headers most files include" ON
  "NOT TRAWLEX_BUILD_FUZZ" OFF)

set(TRAWLEX_PCH_GUI
  <algorithm> <functional> <memory> <optional> <string> <vector>
  <QByteArray> <QCoreApplication> <QDir> <QFile> <QFileInfo> <QHash> <QList> <QObject> <QPointer> <QString>
  <QStringList> <QTemporaryDir> <QTimer>
  <QColor> <QGuiApplication> <QImage> <QMimeData> <QTextBlock> <QTextCharFormat> <QTextCursor> <QTextDocument>)
set(TRAWLEX_PCH_WIDGETS
  ${TRAWLEX_PCH_GUI}
  <QAction> <QApplication> <QLabel> <QMainWindow> <QMdiArea> <QMdiSubWindow> <QMenu> <QPushButton> <QWidget>)

# A target that only makes the precompiled header NAME from HEADERS, for a
# target linking QT_MODULE.
function(trawlex_add_precompiled_header name qt_module)
  set(source ${CMAKE_CURRENT_BINARY_DIR}/precompiled/${name}.cpp)
  file(CONFIGURE OUTPUT ${source} CONTENT "// The translation unit that makes the precompiled header.\n")
  add_library(${name} OBJECT ${source})
  target_link_libraries(${name} PRIVATE ${qt_module} trawlex_warnings)
  set_target_properties(${name} PROPERTIES AUTOMOC OFF)
  target_precompile_headers(${name} PRIVATE ${ARGN})
endfunction()

# The names of the targets TARGET links, directly or through others.
function(trawlex_linked_targets target out)
  set(pending ${target})
  set(seen)
  while(pending)
    list(POP_FRONT pending item)
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" item "${item}")
    if(NOT TARGET "${item}" OR item IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${item})
    get_target_property(imported ${item} IMPORTED)
    get_target_property(interface ${item} INTERFACE_LINK_LIBRARIES)
    if(interface)
      list(APPEND pending ${interface})
    endif()
    if(NOT imported)
      get_target_property(links ${item} LINK_LIBRARIES)
      if(links)
        list(APPEND pending ${links})
      endif()
    endif()
  endwhile()
  set(${out} "${seen}" PARENT_SCOPE)
endfunction()

# Gives each library and program defined in DIR and below the set it may see.
function(trawlex_use_precompiled_headers dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|EXECUTABLE)$")
      continue()
    endif()
    trawlex_linked_targets(${target} linked)
    if(Qt6::Widgets IN_LIST linked)
      target_precompile_headers(${target} REUSE_FROM trawlex_pch_widgets)
    elseif(Qt6::Gui IN_LIST linked)
      target_precompile_headers(${target} REUSE_FROM trawlex_pch_gui)
    endif()
  endforeach()
  get_property(subdirectories DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdirectory IN LISTS subdirectories)
    trawlex_use_precompiled_headers(${subdirectory})
  endforeach()
endfunction()

if(TRAWLEX_PRECOMPILE_HEADERS)
  trawlex_add_precompiled_header(trawlex_pch_gui Qt6::Gui ${TRAWLEX_PCH_GUI})
  trawlex_add_precompiled_header(trawlex_pch_widgets Qt6::Widgets ${TRAWLEX_PCH_WIDGETS})
  trawlex_use_precompiled_headers(${PROJECT_SOURCE_DIR})
endif()
