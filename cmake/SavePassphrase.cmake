# The save file's pass phrase: its key is the MD5 of these 16 ASCII
# characters, so a build reads only the files of builds with the same value.
# The value is never printed: messages give only its length.

# Fails the configure step unless `value` is 16 printable ASCII characters.
function(cw_check_save_passphrase value)
    string(LENGTH "${value}" length)
    if(NOT length EQUAL 16)
        message(FATAL_ERROR "CRUMBLEWORKS_SAVE_PASSPHRASE must be exactly 16 printable ASCII characters; "
                            "the value given has ${length}. Set it with -DCRUMBLEWORKS_SAVE_PASSPHRASE=...")
    endif()
    string(REGEX MATCH "^[ -~]+$" printable "${value}")
    if(NOT printable)
        message(FATAL_ERROR "CRUMBLEWORKS_SAVE_PASSPHRASE must be exactly 16 printable ASCII characters; "
                            "the value given holds other characters. Set it with -DCRUMBLEWORKS_SAVE_PASSPHRASE=...")
    endif()
endfunction()

# Writes `file`: the pass phrase as a list of byte values for a C++ array
# initialiser, so no character of it needs escaping.
function(cw_write_save_passphrase value file)
    string(HEX "${value}" hex)
    string(REGEX REPLACE "(..)" "0x\\1," bytes "${hex}")
    set(content "// Generated from CRUMBLEWORKS_SAVE_PASSPHRASE at configure time; do not edit.\n${bytes}\n")
    if(EXISTS "${file}")
        file(READ "${file}" old)
    endif()
    if(NOT old STREQUAL content)
        file(WRITE "${file}" "${content}")
    endif()
endfunction()
