# The key every release and update of this build is checked with.
#
# A release build names the public half of the release key: CORVANA_UPDATE_PUBLIC_KEY_FILE, a file
# holding the base64 of the 32-byte Ed25519 public key. The private half is given to
# scripts/make-release-folder.sh and is never in the repository.
#
# Every build makes a test key pair of its own in <build>/update-signing/ (test-signing-key: the base64
# of the 32-byte private key, test-public-key: of the public one), which the tests sign with. A build
# without a release key trusts that test key: the simulated update service and test releases sign with
# it, and the release script refuses to sign a release of such a build unless asked for a test release.
set(CORVANA_UPDATE_PUBLIC_KEY_FILE "" CACHE FILEPATH
    "File with the base64 Ed25519 public key releases and updates are checked with (empty: a test key)")

set(CORVANA_UPDATE_SIGNING_FOLDER "${CMAKE_BINARY_DIR}/update-signing")
file(MAKE_DIRECTORY "${CORVANA_UPDATE_SIGNING_FOLDER}")
set(CORVANA_TEST_SIGNING_KEY "${CORVANA_UPDATE_SIGNING_FOLDER}/test-signing-key")
if(NOT EXISTS "${CORVANA_TEST_SIGNING_KEY}" OR NOT EXISTS "${CORVANA_UPDATE_SIGNING_FOLDER}/test-public-key")
    find_program(CORVANA_OPENSSL openssl REQUIRED)
    # The raw keys are the last 32 bytes of their DER forms.
    execute_process(
        COMMAND sh -c "set -e; umask 077; dir=\"$1\"; \"$2\" genpkey -algorithm ed25519 -outform DER -out \"$dir/key.der\"; \
tail -c 32 \"$dir/key.der\" | base64 -w0 >\"$dir/test-signing-key\"; \
\"$2\" pkey -inform DER -in \"$dir/key.der\" -pubout -outform DER | tail -c 32 | base64 -w0 >\"$dir/test-public-key\"; \
rm -f \"$dir/key.der\"" sh "${CORVANA_UPDATE_SIGNING_FOLDER}" "${CORVANA_OPENSSL}"
        RESULT_VARIABLE made)
    if(NOT made EQUAL 0)
        message(FATAL_ERROR "The build's test signing key could not be made with openssl")
    endif()
endif()
if(CORVANA_UPDATE_PUBLIC_KEY_FILE)
    file(READ "${CORVANA_UPDATE_PUBLIC_KEY_FILE}" CORVANA_UPDATE_PUBLIC_KEY)
    set(CORVANA_UPDATE_KEY_IS_TEST_KEY false)
    file(REMOVE "${CORVANA_UPDATE_SIGNING_FOLDER}/test-key")
else()
    file(READ "${CORVANA_UPDATE_SIGNING_FOLDER}/test-public-key" CORVANA_UPDATE_PUBLIC_KEY)
    set(CORVANA_UPDATE_KEY_IS_TEST_KEY true)
    file(WRITE "${CORVANA_UPDATE_SIGNING_FOLDER}/test-key" "This build trusts its own test key.\n")
endif()
string(STRIP "${CORVANA_UPDATE_PUBLIC_KEY}" CORVANA_UPDATE_PUBLIC_KEY)
if(NOT CORVANA_UPDATE_PUBLIC_KEY MATCHES "^[A-Za-z0-9+/]+=*$")
    message(FATAL_ERROR "The update public key is not base64: ${CORVANA_UPDATE_PUBLIC_KEY}")
endif()
# The release script checks that the key it signs with is the one this build trusts.
file(WRITE "${CORVANA_UPDATE_SIGNING_FOLDER}/public-key" "${CORVANA_UPDATE_PUBLIC_KEY}\n")
