// The set-up every test of an HTTPS transfer shares: one certificate for the suite, trusted through the
// test-only settings, with proxies bypassed, so transfers reach the local server and nothing else.
#pragma once
#include <gtest/gtest.h>

#include "tests/update/https_test_server.h"
#include "tests/update/update_test_support.h"
#include "update/https.h"

namespace qm::test {

class HttpsFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        bypassProxies();
        platform::initHttps();
        certificate = new TestCertificate(TestCertificate::make("IP:127.0.0.1"));
        trusted = new ScratchFolder;
        certificate->writeCertificate(*trusted / "ca.pem");
    }
    static void TearDownTestSuite() {
        delete certificate;
        delete trusted;
    }

    static void trust(long connectSeconds = 60, long lowSpeedSeconds = 30) {
        platform::setHttpsTestSettings({(*trusted / "ca.pem").string(), connectSeconds, lowSpeedSeconds});
    }

    static inline TestCertificate* certificate = nullptr;
    static inline ScratchFolder* trusted = nullptr;
};

}  // namespace qm::test
