# Adds the benchmark to a build whose top-level CMakeLists.txt does not add bench/ itself: scripts/bench.sh
# then passes this file as CMAKE_PROJECT_INCLUDE. Its targets are defined once the whole top level has been
# read (deferred calls may define targets, not add directories), because they link the test support library
# that tests/ defines and take the compile and link settings of the Windows build.
function(dravik_attach_bench)
    if(WIN32 AND NOT TARGET dravik_bench)
        include(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/CMakeLists.txt)
    endif()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL dravik_attach_bench)
