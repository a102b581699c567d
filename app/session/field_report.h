// Field report folders, apart from the session so the naming can be tried with a fixed time.
#pragma once
#include <optional>
#include <string>

#include "platform/platform.h"

namespace qm::game {

struct ReportFolder {
    std::string path;   // the folder made, empty on failure
    std::string error;  // the system's reason when no folder could be made
};

// "YYYY-MM-DD_hh-mm-ss", or "report" when the clock could not be read.
std::string reportFolderName(const std::optional<platform::LocalTime>& time);

// Makes `reports`/`name`, or the first of name_2, name_3 ... that this call creates itself: a folder that
// exists already, made by another report or another instance in the same second, is never taken over.
ReportFolder makeReportFolder(const std::string& reports, const std::string& name);

}  // namespace qm::game
