# Lua bindings generated at build time by tolua++ from package files (.pkg).
#
# kivora_tolua_package(<target> <package file> [CHECKED])
#   Generates the binding "tolua_<name>_open" (name = the package file's base name) into the build
#   folder and compiles it into <target>. Properties declared "tolua_property <type> name;" are bound
#   to getName / setName, and a text parameter's type says its kind (cmake/tolua/package_hooks.lua,
#   cmake/tolua/ToluaTexts.h). The generated code is rewritten by cmake/tolua/ToluaPostProcess.cpp
#   to read every object argument through the checks of cmake/tolua/ToluaGuard.h (argument 1 of a
#   method must be a live object of its class, other object arguments nil or of their class), so
#   that no Lua value crashes the program, every text within the bound of its kind, and to charge
#   the objects scripts make to the memory limit of their Lua state (cmake/tolua/ToluaObjects.h);
#   singletons (classes with a static instance()) are counted instead, at most 4096 of each at once,
#   and Lua destroys one only once it is no longer its class's instance and no script reaches it.
#   Without CHECKED the binding is compiled in tolua++'s release mode (no other argument tests,
#   values converted as they come); CHECKED keeps the argument tests and their error messages.
include_guard(GLOBAL)

set(KIVORA_TOLUA_HOOK ${CMAKE_CURRENT_LIST_DIR}/tolua/package_hooks.lua CACHE INTERNAL "")

if(NOT TARGET kivora_tolua_postprocess)
  add_executable(kivora_tolua_postprocess ${CMAKE_CURRENT_LIST_DIR}/tolua/ToluaPostProcess.cpp)
  # A build tool: no sanitizers, whatever the build type.
  target_compile_options(kivora_tolua_postprocess PRIVATE -fno-sanitize=all)
  target_link_options(kivora_tolua_postprocess PRIVATE -fno-sanitize=all)
endif()

# The checks the rewritten bindings call, the checked functions of the module tolua, the bounds of
# the texts and the account of the objects scripts make.
if(NOT TARGET kv_toluaguard)
  add_library(kv_toluaguard STATIC ${CMAKE_CURRENT_LIST_DIR}/tolua/ToluaGuard.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tolua/ToluaGuard.h
    ${CMAKE_CURRENT_LIST_DIR}/tolua/ToluaTexts.cpp ${CMAKE_CURRENT_LIST_DIR}/tolua/ToluaTexts.h
    ${CMAKE_CURRENT_LIST_DIR}/tolua/ToluaObjects.cpp ${CMAKE_CURRENT_LIST_DIR}/tolua/ToluaObjects.h)
  set_target_properties(kv_toluaguard PROPERTIES POSITION_INDEPENDENT_CODE ON)
  target_include_directories(kv_toluaguard PUBLIC ${CMAKE_CURRENT_LIST_DIR}/tolua)
  target_link_libraries(kv_toluaguard PUBLIC kv_tolua)
endif()

function(kivora_tolua_package target pkg)
  cmake_parse_arguments(ARG "CHECKED" "" "" ${ARGN})
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    message(FATAL_ERROR "${pkg}: ${target} has no sources of its own to add the binding to")
  endif()
  get_filename_component(pkg ${pkg} ABSOLUTE)
  get_filename_component(name ${pkg} NAME_WE)
  get_filename_component(pkg_dir ${pkg} DIRECTORY)
  set(gen_dir ${CMAKE_CURRENT_BINARY_DIR}/tolua)
  set(raw ${gen_dir}/${name}_raw.cpp.in)
  set(out ${gen_dir}/${name}_bind.cpp)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${gen_dir}
    # tolua++ exits with 0 even when the package does not parse (and then writes nothing): remove
    # the previous output first, so that the post-processor fails instead of reusing a stale one.
    COMMAND ${CMAKE_COMMAND} -E rm -f ${raw}
    COMMAND ${TOLUA_EXECUTABLE} -L ${KIVORA_TOLUA_HOOK} -n ${name} -o ${raw} ${pkg}
    COMMAND kivora_tolua_postprocess ${raw} ${out}
    DEPENDS ${pkg} ${KIVORA_TOLUA_HOOK} kivora_tolua_postprocess
    WORKING_DIRECTORY ${pkg_dir}
    COMMENT "Generating the Lua binding ${name}"
    VERBATIM)
  set(defs "")
  if(NOT ARG_CHECKED)
    set(defs TOLUA_RELEASE)
  endif()
  set_source_files_properties(${out} PROPERTIES
    GENERATED TRUE
    COMPILE_DEFINITIONS "${defs}"
    COMPILE_OPTIONS "-Wno-unused-variable;-Wno-unused-function;-Wno-unused-label;-Wno-cast-function-type")
  target_sources(${target} PRIVATE ${out})
  target_link_libraries(${target} PUBLIC kv_tolua kv_toluaguard)
endfunction()
