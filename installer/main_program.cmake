# A program carried whole as the RCDATA resource IDR_MAIN_PROGRAM of another:
#   include(${CMAKE_SOURCE_DIR}/installer/main_program.cmake)
#   vexlo_embed_main_program(target carried_target)
# The carried file goes in byte for byte, as it was linked.
function(vexlo_embed_main_program target carried)
  enable_language(RC)
  # A copy at a known path: the resource object must depend on the file, and
  # this CMake takes no generator expression in OBJECT_DEPENDS.
  set(copy ${CMAKE_CURRENT_BINARY_DIR}/${target}_carried/${carried}.exe)
  add_custom_command(OUTPUT ${copy}
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:${carried}> ${copy}
    DEPENDS ${carried} VERBATIM)
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}_main_program.rc)
  file(WRITE ${rc}.in "#include \"installer/main_program_id.h\"\nIDR_MAIN_PROGRAM RCDATA \"${copy}\"\n")
  configure_file(${rc}.in ${rc} COPYONLY)
  target_sources(${target} PRIVATE ${rc})
  set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS ${copy})
endfunction()
