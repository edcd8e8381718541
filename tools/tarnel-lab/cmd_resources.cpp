// resources: look inside a resource library (the program's own included): list, extract, sheet.
#include <filesystem>
#include <fstream>
#include <ostream>

#include <QGuiApplication>

#include "command.h"
#include "platform/resource_library.h"
#include "ui/pictures/contact_sheet.h"

namespace tarnel::lab {
namespace {

namespace fs = std::filesystem;

// "builtin" is the program's own library in the program folder.
fs::path ResolveLibrary(const std::string& what, const Args& args) {
  // Any other value is used as the path of an archive.
  if (what != "builtin") return what;
  return ProgramFolderOf(args) / kBuiltinLibrary;
}

// The contact sheet draws with Qt, which needs an application; no display is used.
bool WriteSheet(const ResourceArchive& library, const fs::path& out, std::string& error) {
  // Qt keeps the argc and argv it is given, so they must outlive the application. Static arrays
  // provide that.
  static char name[] = "tarnel-lab";
  static char platform[] = "-platform";
  static char offscreen[] = "offscreen";
  static char* argv[] = {name, platform, offscreen, nullptr};
  // argc counts three entries. The trailing nullptr only ends the array.
  int argc = 3;
  // The application lives only for this one sheet and is destroyed when the function returns.
  QGuiApplication app(argc, argv);
  return WriteContactSheet(library, out, error);
}

// The library is opened before the action is checked, so an unknown action with an unreadable
// library returns 2 and not a usage error.
int RunResources(const Args& args, std::ostream& out, std::ostream& err) {
  const std::string& action = Positional(args, 0, "an action (list, extract or sheet)");
  fs::path file = ResolveLibrary(Positional(args, 1, "a library"), args);
  auto library = ResourceArchive::Open(file);
  if (!library) {
    err << "tarnel-lab resources: cannot open " << file.string() << " as a resource library\n";
    return 2;
  }
  if (action == "list") {
    for (const auto& name : library->FileNames())
      out << name << "\n";
    return 0;
  }
  if (action == "extract") {
    fs::path target = Positional(args, 2, "a target folder");
    std::error_code ec;
    fs::create_directories(target, ec);
    int failed = 0;
    for (const auto& name : library->FileNames()) {
      fs::path relative(name);
      // Stored names never leave the target folder.
      if (relative.is_absolute() || name.find("..") != std::string::npos) {
        err << "skipped unsafe name " << name << "\n";
        ++failed;
        continue;
      }
      auto bytes = library->ReadFile(name);
      if (!bytes) {
        err << "damaged: " << name << "\n";
        ++failed;
        continue;
      }
      // Folders are made for each file, so nested stored names extract into subfolders.
      fs::create_directories((target / relative).parent_path(), ec);
      std::ofstream f(target / relative, std::ios::binary);
      f.write(reinterpret_cast<const char*>(bytes->data()),
              static_cast<std::streamsize>(bytes->size()));
      // A failed write is counted but does not stop the other files.
      if (!f) {
        err << "cannot write " << (target / relative).string() << "\n";
        ++failed;
      }
    }
    // The count is the number of stored names minus those skipped, damaged or unwritten.
    out << library->FileNames().size() - failed << " files written to " << target.string() << "\n";
    // Any skipped or failed file makes the result 1.
    return failed ? 1 : 0;
  }
  if (action == "sheet") {
    const std::string& sheet = Positional(args, 2, "an output PNG file");
    std::string error;
    if (!WriteSheet(*library, sheet, error)) {
      err << "tarnel-lab resources sheet: " << error << "\n";
      return 1;
    }
    // The count printed is the library's number of names, not a count taken from the sheet.
    out << "sheet of " << library->FileNames().size() << " resources written to " << sheet << "\n";
    return 0;
  }
  throw UsageError{"unknown action '" + action + "'"};
}

Registrar resources("resources",
                    "resources list|extract|sheet ARCHIVE|builtin [DIR|OUT.png] "
                    "[--program-folder DIR]",
                    RunResources);

}  // namespace
}  // namespace tarnel::lab
