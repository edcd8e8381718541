// The analysis window's pictures for the shots command.
#pragma once

#include <QPixmap>
#include <filesystem>
#include <functional>
#include <string>

namespace tarnel::lab {

// The analysis window over a game whose player made mistakes: while the analysis runs, then on
// its first mistake, in English and Russian, in window modes 1 and 3. `programFolder` holds the
// built-in pictures.
void AnalysisShots(const std::filesystem::path& programFolder,
                   const std::function<void(const QPixmap&, const std::string&)>& save);

}  // namespace tarnel::lab
