/*
 * Runs all linked tests through GoogleMock; ThreadSanitizer builds first call
 * prime_request_parser, before any test starts.
 */
#include <gmock/gmock.h>

#include "support/console/loopback_server.h"

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
#if defined(__SANITIZE_THREAD__)
    pellora::prime_request_parser();
#endif
    return RUN_ALL_TESTS();
}
