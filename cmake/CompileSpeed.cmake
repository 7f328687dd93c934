# Compile time: precompiled headers shared between targets, and unity builds.
#
# Most of a translation unit's time goes to the Qt, GoogleTest and JSON headers. Each kind of
# target (libraries and programs, with or without widgets, tests) includes one precompiled
# header made once by a small host target; every other target of that kind reuses it. Unity
# builds join a few sources of a target into one translation unit.
#
# Test programs are compiled unoptimised (about half the time of -O2; the program's own code
# they drive stays optimised). Benchmarks and targets that set their own -O level keep theirs.
#
# qv_speed_up_targets() runs once at the end of the top CMakeLists, over every target. A target
# with the property QV_UNITY_APART keeps one translation unit per source; QV_NO_SPEED_UP leaves
# it alone altogether.

include(TargetGraph)

option(QV_PRECOMPILED_HEADERS "Share precompiled Qt, JSON and test headers between targets" ON)
option(QV_UNITY_BUILD "Join a few sources of each target into one translation unit" ON)
# Large batches: most of a unit's time is the headers and templates every source of it shares.
set(QV_UNITY_BATCH_SIZE 24 CACHE STRING "Sources per unity translation unit")

# Full debug information makes a translation unit about a third slower to compile and its object
# more than twice as large. The default build keeps line tables (file and line in backtraces and
# sanitizer reports); a debugger that shows variables wants QV_FULL_DEBUG_INFO or a Debug build.
option(QV_FULL_DEBUG_INFO "Full debug information in RelWithDebInfo builds" OFF)
if(NOT QV_FULL_DEBUG_INFO)
  foreach(lang C CXX)
    string(REGEX REPLACE "(^| )-g( |$)" "\\1-g1\\2" CMAKE_${lang}_FLAGS_RELWITHDEBINFO "${CMAKE_${lang}_FLAGS_RELWITHDEBINFO}")
  endforeach()
endif()

# nlohmann/json.hpp is read by most sources, through the label model's reader and writer.
set(_qv_pch_gui
  <QByteArray> <QColor> <QDateTime> <QDir> <QFile> <QFileInfo> <QHash> <QImage> <QList> <QMap>
  <QObject> <QPainter> <QPointF> <QRectF> <QSet> <QSizeF> <QString> <QStringList> <QVariant>
  <algorithm> <cmath> <functional> <map> <memory> <optional> <string> <utility> <variant> <vector>
  <nlohmann/json.hpp>)
set(_qv_pch_widgets ${_qv_pch_gui}
  <QApplication> <QHBoxLayout> <QLabel> <QLineEdit> <QMouseEvent> <QPointer> <QScrollArea>
  <QVBoxLayout> <QWidget>)
set(_qv_pch_tests ${_qv_pch_widgets} <QTemporaryDir> <gtest/gtest.h> <gmock/gmock.h>)

# Sources that keep their own translation unit: each shares a file-local name with another source
# of its target, which would clash once the two are joined.
set(_qv_unity_apart
  tests/app/manager/database/box/frame_codec_test.cpp
  tests/app/widget/qty/input_num_widget_test.cpp
  tests/app/widget/qty/input_qty_test.cpp
  app/pages/edit/dialog/catalogue/catalogue_picker_page.cpp
  app/pages/edit/dialog/catalogue/image_material_page.cpp
  app/pages/edit/editor_board/ribbon_board_element.cpp
  app/pages/edit/widget/ribbon_control_tool/edit_tool_image_widget.cpp
  app/pages/edit/widget/ribbon_control_tool/edit_tool_shape_widget.cpp
  app/pages/edit/widget/ribbon_control_tool/text_style_controls.cpp
  app/pages/excel/widget/excel_bind_lists.cpp
  app/pages/excel/widget/excel_bind_ribbon_dialog.cpp
  app/pages/excel/widget/excel_index_dialog.cpp
  app/pages/excel/widget/excel_row_navigator.cpp
  app/pages/share_template/provider/share_template_provider.cpp
  app/pages/template_widget/widget/template_size_popup.cpp
  app/tool/zip/winzip_aes_reader.cpp
  app/tool/zip/zip_directory.cpp
  app/tool/zip/zip_tool.cpp
  app/tool/barcode/qrcode_generator.cpp
  app/widget/drop_down_btn.cpp
  app/widget/views/top_menu_tool_btn.cpp
  tests/app/pages/edit/provider/get_effective_rect_test.cpp
  tests/app/pages/edit/provider/excel/edit_all_ribbon_excel_test.cpp
  tests/app/pages/edit/provider/ribbon/shape/edit_shape_view_models_test.cpp
  tests/app/pages/edit/provider/ribbon/text/edit_text_ribbon_view_model_test.cpp
  tests/app/pages/edit/provider/save/label_folder_files_test.cpp
  tests/app/pages/edit/widget/board_widget/circular_text/circular_text_painter_test.cpp
  tests/app/printer/print_road_test.cpp
  tests/app/pages/edit/dialog/print_panel_dialog/print_road_seeded_cups_test.cpp)

# The host of one kind of precompiled header: a target of the same type and flags as its users.
function(_qv_pch_host name type headers libs)
  set(source ${CMAKE_BINARY_DIR}/pch/${name}.cpp)
  if(NOT EXISTS ${source})
    if(type STREQUAL "EXECUTABLE")
      file(WRITE ${source} "int main() { return 0; }\n")
    else()
      file(WRITE ${source} "// Hosts a shared precompiled header.\n")
    endif()
  endif()
  if(type STREQUAL "EXECUTABLE")
    add_executable(${name} EXCLUDE_FROM_ALL ${source})
  else()
    add_library(${name} STATIC ${source})
  endif()
  target_link_libraries(${name} PRIVATE ${libs})
  set_target_properties(${name} PROPERTIES UNITY_BUILD OFF AUTOMOC OFF)
  target_precompile_headers(${name} PRIVATE ${headers})
endfunction()

# Whether moc has anything to do for `target`: one of its sources, or a header beside a source
# with the same base name (where AUTOMOC looks), declares a Qt object, gadget or namespace. A
# source that does not exist yet is taken to need it.
function(_qv_needs_moc target out)
  get_target_property(dir ${target} SOURCE_DIR)
  get_target_property(sources ${target} SOURCES)
  foreach(source ${sources})
    if(source MATCHES "^\\$<")
      continue()
    endif()
    get_filename_component(path ${source} ABSOLUTE BASE_DIR ${dir})
    get_filename_component(folder ${path} DIRECTORY)
    get_filename_component(base ${path} NAME_WLE)
    foreach(candidate ${path} ${folder}/${base}.h ${folder}/${base}_p.h ${folder}/${base}.hpp)
      if(candidate STREQUAL path AND NOT EXISTS ${path})
        set(${out} TRUE PARENT_SCOPE)
        return()
      endif()
      if(EXISTS ${candidate})
        file(STRINGS ${candidate} hits REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE" LIMIT_COUNT 1)
        if(hits)
          set(${out} TRUE PARENT_SCOPE)
          return()
        endif()
      endif()
    endforeach()
  endforeach()
  set(${out} FALSE PARENT_SCOPE)
endfunction()

function(qv_speed_up_targets)
  qv_collect_targets(${CMAKE_SOURCE_DIR} targets)
  if(QV_PRECOMPILED_HEADERS)
    _qv_pch_host(qv_pch_gui_lib STATIC_LIBRARY "${_qv_pch_gui}" "Qt6::Gui;nlohmann_json::nlohmann_json")
    _qv_pch_host(qv_pch_widgets_lib STATIC_LIBRARY "${_qv_pch_widgets}" "Qt6::Widgets;nlohmann_json::nlohmann_json")
    _qv_pch_host(qv_pch_widgets_exe EXECUTABLE "${_qv_pch_widgets}" "Qt6::Widgets;nlohmann_json::nlohmann_json")
    if(TARGET GTest::gtest)
      # Without Qt Test: it defines each test folder's own build path, which no shared header
      # may differ in.
      _qv_pch_host(qv_pch_tests_exe EXECUTABLE "${_qv_pch_tests}"
        "Qt6::Widgets;nlohmann_json::nlohmann_json;GTest::gtest;GTest::gmock")
      target_compile_options(qv_pch_tests_exe PRIVATE -O0)
    endif()
  endif()
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
      continue()
    endif()
    get_target_property(no_speed_up ${target} QV_NO_SPEED_UP)
    if(no_speed_up)
      continue()
    endif()
    # An empty moc step still compiles its unit; most test programs have nothing for moc.
    get_target_property(automoc ${target} AUTOMOC)
    if(automoc)
      _qv_needs_moc(${target} needs_moc)
      if(NOT needs_moc)
        set_target_properties(${target} PROPERTIES AUTOMOC OFF)
      endif()
    endif()
    get_target_property(apart ${target} QV_UNITY_APART)
    if(QV_UNITY_BUILD AND NOT apart)
      set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${QV_UNITY_BATCH_SIZE})
      get_target_property(dir ${target} SOURCE_DIR)
      get_target_property(sources ${target} SOURCES)
      foreach(source ${sources})
        get_filename_component(path ${source} ABSOLUTE BASE_DIR ${dir})
        file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR} ${path})
        if(relative IN_LIST _qv_unity_apart)
          set_source_files_properties(${path} DIRECTORY ${dir} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
        endif()
      endforeach()
    endif()
    qv_target_links(${target} GTest::gtest gtest)
    set(test_program FALSE)
    if(type MATCHES "^(EXECUTABLE|OBJECT_LIBRARY)$" AND gtest)
      qv_target_links(${target} benchmark::benchmark benchmark)
      get_target_property(options ${target} COMPILE_OPTIONS)
      if(NOT benchmark AND NOT "${options}" MATCHES "(^|;)-O")
        set(test_program TRUE)
        target_compile_options(${target} PRIVATE -O0)
      endif()
    endif()
    if(NOT QV_PRECOMPILED_HEADERS)
      continue()
    endif()
    # A header made with the default symbol visibility is refused by clang for a target of its own.
    get_target_property(visibility ${target} CXX_VISIBILITY_PRESET)
    if(visibility)
      continue()
    endif()
    qv_target_links(${target} Qt6::Gui gui)
    if(NOT gui)
      continue()
    endif()
    qv_target_links(${target} Qt6::Widgets widgets)
    qv_target_links(${target} Qt6::Test qttest)
    if(test_program)
      # An unoptimised program can take only the unoptimised header.
      if(NOT qttest OR NOT widgets OR NOT TARGET qv_pch_tests_exe)
        continue()
      endif()
      set(host qv_pch_tests_exe)
    elseif(type STREQUAL "EXECUTABLE")
      if(NOT widgets)
        continue()
      endif()
      set(host qv_pch_widgets_exe)
    elseif(widgets)
      set(host qv_pch_widgets_lib)
    else()
      set(host qv_pch_gui_lib)
    endif()
    target_precompile_headers(${target} REUSE_FROM ${host})
  endforeach()
endfunction()
