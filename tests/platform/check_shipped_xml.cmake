# Every XML file the application ships (GPX tracks, property lists) must be
# well-formed for a strict parser, not only for the lenient one the app
# reads them with: other tools (GPS programs, plist editors) open them too.
# Run as: cmake -DROOT=<source dir> -DXMLLINT=<xmllint> -P check_shipped_xml.cmake
file(GLOB_RECURSE shipped
  "${ROOT}/resources/*.gpx" "${ROOT}/resources/*.plist" "${ROOT}/resources/*.xml"
  "${ROOT}/tools/*.gpx" "${ROOT}/tools/*.plist" "${ROOT}/tools/*.xml")
list(LENGTH shipped count)
if(count EQUAL 0)
  message(FATAL_ERROR "no shipped XML files found under ${ROOT}")
endif()
set(bad "")
foreach(path IN LISTS shipped)
  execute_process(COMMAND "${XMLLINT}" --noout --nonet "${path}"
    RESULT_VARIABLE result ERROR_VARIABLE errors)
  if(NOT result EQUAL 0)
    string(APPEND bad "${path}:\n${errors}\n")
  endif()
endforeach()
if(bad)
  message(FATAL_ERROR "not well-formed XML:\n${bad}")
endif()
message(STATUS "${count} shipped XML files are well-formed")
