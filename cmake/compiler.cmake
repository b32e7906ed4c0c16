# Compiler flags, ccache and precompiled headers.

# Contracting a multiply and an add would make seeded results differ between machines.
set(VORABELL_FLAGS -std=c++20 -pthread -fPIE -ffp-contract=off -fno-omit-frame-pointer
    -Wall -Wextra -Werror -Wno-unused-parameter -Wno-missing-field-initializers
    -Wno-missing-designated-field-initializers)
# libstdc++ 12 trips this inside its own std::stable_sort.
list(APPEND VORABELL_FLAGS -Wno-deprecated-declarations)
add_compile_options(${VORABELL_FLAGS})
add_link_options(-pthread -fuse-ld=mold)

find_program(CCACHE ccache)
if(CCACHE)
  # Relative paths and no working directory in the hash: checkouts share one cache.
  set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1
      CCACHE_INODECACHE=1 CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
  add_compile_options(-fdebug-compilation-dir=.)
endif()

# Precompiles `header` as the target `name`. CMake's own support writes the checkout's path into the result, which
# defeats ccache across checkouts; fed through standard input, the result is the same everywhere.
function(vorabell_add_pch name header)
  separate_arguments(flags UNIX_COMMAND "${CMAKE_CXX_FLAGS}")
  set(output ${PROJECT_BINARY_DIR}/${name}.pch)
  add_custom_command(OUTPUT ${output} DEPENDS ${header} WORKING_DIRECTORY / COMMENT "Precompiling ${name}"
    COMMAND ${CMAKE_CXX_COMPILER} ${flags} ${VORABELL_FLAGS} -fpch-instantiate-templates -Xclang -fno-pch-timestamp
            -x c++-header - -o ${output} < ${header})
  add_custom_target(${name} DEPENDS ${output})
endfunction()

function(vorabell_use_pch target name)
  set(pch ${PROJECT_BINARY_DIR}/${name}.pch)
  add_dependencies(${target} ${name})
  target_compile_options(${target} PRIVATE "SHELL:-include-pch ${pch}")
  get_target_property(sources ${target} SOURCES)
  set_property(SOURCE ${sources} APPEND PROPERTY OBJECT_DEPENDS ${pch})
endfunction()
