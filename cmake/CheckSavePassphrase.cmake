# cmake -DCRUMBLEWORKS_SAVE_PASSPHRASE=... -P CheckSavePassphrase.cmake
# The configure step's check of the pass phrase, on its own (for the tests).
include(${CMAKE_CURRENT_LIST_DIR}/SavePassphrase.cmake)
cw_check_save_passphrase("${CRUMBLEWORKS_SAVE_PASSPHRASE}")
