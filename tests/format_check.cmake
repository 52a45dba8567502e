# Checks every C++ file git knows of in REPO with CLANG_FORMAT against the repository's
# .clang-format; clang-format names each line that differs.
execute_process(COMMAND ${GIT} ls-files -- *.cpp *.h WORKING_DIRECTORY ${REPO}
                OUTPUT_VARIABLE files OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
string(REPLACE "\n" ";" files "${files}")
list(LENGTH files count)
if(count EQUAL 0)
  message(FATAL_ERROR "format: no C++ files found in ${REPO}")
endif()
execute_process(COMMAND ${CLANG_FORMAT} --dry-run -Werror ${files} WORKING_DIRECTORY ${REPO} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "format: ${count} files checked; the files above differ from .clang-format (clang-format-14 -i)")
endif()
message(STATUS "format: ${count} files as .clang-format writes them")
