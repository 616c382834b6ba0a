// A game run in a child process, checked from the test: it ends in time, its own checks pass
// and its standard error holds the allocation report of an empty list, once.
#pragma once

#include <functional>
#include <string>
#include <vector>

// The report's three texts, in order, as the tracker writes them at every normal exit.
std::vector<std::string> AllocationReportTexts();
// The three texts one after another.
std::string EmptyAllocationReport();

// Runs body in a child whose working directory is folder; the outcome is checked here.
void ExpectCleanRun(const std::function<void()>& body, const std::string& folder = GAME_FOLDER);
