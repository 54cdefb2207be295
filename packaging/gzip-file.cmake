# cmake -DINPUT=file -DOUTPUT=file.gz -P gzip-file.cmake
# Compresses the way Debian wants documentation: best compression and no
# name or time stamp in the header, so that the bytes depend on the content.
execute_process(COMMAND gzip -9n -c ${INPUT} OUTPUT_FILE ${OUTPUT} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    file(REMOVE ${OUTPUT})
    message(FATAL_ERROR "gzip failed on ${INPUT}")
endif()
