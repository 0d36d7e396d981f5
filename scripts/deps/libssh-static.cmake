# Read into libssh's own configure (CMAKE_PROJECT_libssh_INCLUDE, from build-deps.sh).
# libssh takes its client identification string from a compile definition only, and the
# link interface it exports assumes winpthreads comes from a Threads::Threads target the
# consumer defines (which links the DLL) and leaves out OpenSSL's system libraries; both
# are settled here, so linking the exported `ssh` target is all a static consumer needs.

if(NOT DEFINED DEPS_CLIENT_BANNER OR NOT DEFINED DEPS_SYSTEM_LIBRARIES)
  message(FATAL_ERROR "DEPS_CLIENT_BANNER and DEPS_SYSTEM_LIBRARIES must be set")
endif()

# ssh_send_banner() sends this string followed by CR LF and nothing else.
add_compile_definitions("CLIENT_BANNER_SSH2=\"${DEPS_CLIENT_BANNER}\"")

function(deps_static_link_interface)
  get_target_property(libs ssh INTERFACE_LINK_LIBRARIES)
  # -l: picks the archive by file name, so the linker cannot prefer libwinpthread.dll.a.
  list(TRANSFORM libs REPLACE "Threads::Threads" "-l:libwinpthread.a")
  foreach(lib IN LISTS DEPS_SYSTEM_LIBRARIES)
    list(APPEND libs "$<LINK_ONLY:${lib}>")
  endforeach()
  set_target_properties(ssh PROPERTIES INTERFACE_LINK_LIBRARIES "${libs}")
  message(STATUS "ssh link interface: ${libs}")
endfunction()

# Deferred to the end of the top directory, when src/ has defined the target.
cmake_language(DEFER CALL deps_static_link_interface)
