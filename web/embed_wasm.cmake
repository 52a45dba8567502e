# Writes the page's script: the module's script followed by its WebAssembly as a base64 string,
# BattleCalc.wasm, which the page hands to the module as its binary.
# cmake -DSCRIPT=battlecalc.js -DWASM=battlecalc.wasm -DOUT=page/battlecalc.js -P embed_wasm.cmake
find_program(BASE64 base64 REQUIRED)
execute_process(COMMAND ${BASE64} -w0 ${WASM} OUTPUT_VARIABLE encoded COMMAND_ERROR_IS_FATAL ANY)
file(READ ${SCRIPT} script)
file(WRITE ${OUT} "${script}BattleCalc.wasm = '${encoded}';\n")
