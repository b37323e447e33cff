# Project-wide compiler settings that every target of ours takes through
# quorvel_set_warnings(); third-party code is left alone.
add_library(quorvel_compile_options INTERFACE)
target_compile_options(quorvel_compile_options INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
  -Wnon-virtual-dtor -Wold-style-cast -Woverloaded-virtual)
if(QUORVEL_WERROR)
  target_compile_options(quorvel_compile_options INTERFACE -Werror)
endif()
if(QUORVEL_SANITIZE)
  target_compile_options(quorvel_compile_options INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(quorvel_compile_options INTERFACE -fsanitize=address,undefined)
endif()

if(QUORVEL_FUZZ)
  # Coverage feedback from the code under test, not only from the fuzzer.
  target_compile_options(quorvel_compile_options INTERFACE
    -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all)
  target_link_options(quorvel_compile_options INTERFACE -fsanitize=address,undefined)
endif()

function(quorvel_set_warnings target)
  target_link_libraries(${target} PRIVATE quorvel_compile_options)
endfunction()
