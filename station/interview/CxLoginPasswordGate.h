#pragma once
// The interview password page's check: the typed text (blanks around it
// dropped) against the stored hash. Every refused try is written to the
// application log, and the page waits longer after each one before it
// takes the next, so guessing is slow.
#include <cstdint>
#include <string>

class CxOptions;

class CxLoginPasswordGate {
public:
    static constexpr int32_t kFirstDelayMs = 1000;
    static constexpr int32_t kMaxDelayMs = 30000;

    bool Check(const CxOptions& options, const std::string& typed);
    int32_t Failures() const { return m_nFailures; }
    // The wait before the next try: none before the first refusal, then one
    // second doubling up to half a minute.
    int32_t RetryDelayMs() const { return DelayForFailures(m_nFailures); }
    static int32_t DelayForFailures(int32_t nFailures);

private:
    int32_t m_nFailures = 0;
};

inline constexpr char kLoginPasswordWrongText[] =
    "That password is incorrect. Please enter the correct password and click Next.";
