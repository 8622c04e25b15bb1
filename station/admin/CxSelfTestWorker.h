#pragma once
// The self-test's worker: automatic screenings one after the other, each
// what the station does for a real patient without the screens (session,
// patient, provider, detail levels, complaints, every question answered by
// the rule, the screening saved and its reports written). A worker touches
// only its own record, its own sessions and its random source, except for
// the run's counter, the test patient's number and the result rows, which
// it takes under the run's lock.
#include <cstdint>
#include <string>
#include <vector>

class CqWorkerInfo;
class CxComplaint;
class CxVexaSession;

// The thread's procedure; returns 0. Runs on the calling thread as well.
int32_t RunTestThread(CqWorkerInfo& info);
// One automatic screening for the record.
void RunAutomaticScreening(CqWorkerInfo& info);
// Answers every question of the session's interview; the index of each
// answer given, in order.
void AnswerInterview(CqWorkerInfo& info, CxVexaSession& session, const CxComplaint& complaint,
                     std::vector<uint32_t>& answers);
// Answers through the question-form interface with the record's form answers.
void AnswerFormInterview(CqWorkerInfo& info, CxVexaSession& session, const CxComplaint& complaint);
// Copies a whole file; false (nothing said) when either end cannot be opened.
bool CopyTestFile(const std::string& source, const std::string& destination);
