# The boot payload as RCDATA resources of a Windows executable:
#   include(${CMAKE_SOURCE_DIR}/imaging/payload.cmake)
#   vexlo_embed_boot_payload(target)
# Our stand-ins from ${CMAKE_BINARY_DIR}/payload/ by default; with
# VEXLO_COMPONENTS_DIR set, the real components from DIR/boot/ and
# DIR/bcdedit/ in their place.
if(VEXLO_COMPONENTS_DIR)
  set(_boot ${VEXLO_COMPONENTS_DIR}/boot)
  set(_bcdedit ${VEXLO_COMPONENTS_DIR}/bcdedit)
else()
  set(_boot ${CMAKE_BINARY_DIR}/payload/boot)
  set(_bcdedit ${CMAKE_BINARY_DIR}/payload/bcdedit)
endif()
set(VEXLO_BOOT_RDOS_IMA ${_boot}/rdos.ima)
set(VEXLO_BOOT_HYRDOS_IMA ${_boot}/hyrdos.ima)
set(VEXLO_BOOT_GRLDR ${_boot}/grldr)
set(VEXLO_BOOT_GRLDR_MBR ${_boot}/grldr.mbr)
set(VEXLO_BOOT_BCDEDIT_EXE ${_bcdedit}/bcdedit.exe)
set(VEXLO_BOOT_PAYLOAD_FILES ${VEXLO_BOOT_RDOS_IMA} ${VEXLO_BOOT_HYRDOS_IMA} ${VEXLO_BOOT_GRLDR}
  ${VEXLO_BOOT_GRLDR_MBR} ${VEXLO_BOOT_BCDEDIT_EXE})
set(VEXLO_BOOT_PAYLOAD_RC ${CMAKE_BINARY_DIR}/generated/boot_payload.rc)
configure_file(${CMAKE_SOURCE_DIR}/imaging/payload.rc.in ${VEXLO_BOOT_PAYLOAD_RC} @ONLY)

function(vexlo_embed_boot_payload target)
  enable_language(RC)
  target_sources(${target} PRIVATE ${VEXLO_BOOT_PAYLOAD_RC})
  # The resource compiler's dependency file lists headers, not RCDATA files.
  get_target_property(dir ${target} SOURCE_DIR)
  set_source_files_properties(${VEXLO_BOOT_PAYLOAD_RC} DIRECTORY ${dir}
    PROPERTIES OBJECT_DEPENDS "${VEXLO_BOOT_PAYLOAD_FILES}")
  if(NOT VEXLO_COMPONENTS_DIR)
    add_dependencies(${target} payload_boot bcdedit)
  endif()
endfunction()
