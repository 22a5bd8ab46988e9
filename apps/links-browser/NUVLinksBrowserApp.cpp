// The browser's steps: scripts, module, links file, dialog, then a mode.
#include "NUVLinksBrowserApp.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "NUVLinksBrowserDialog.h"
#include "NUVLinksCsvReader.h"
#include "NUVLinksOptions.h"
#include "NUVLinksProgress.h"
#include "NUVLinksScript.h"
#include "NUVLinksScriptRunner.h"
#include "NUVLinksTerminal.h"
#include "NUVRegularFile.h"

namespace {

constexpr const char* kProgram = "nuv-links-browser";
constexpr const char* kModule = "NUVFmuLinks";
// The largest script that --script reads: far more than a person writes,
// far less than a device or a runaway file would give.
constexpr std::uint64_t kMaxScriptBytes = std::uint64_t{4} << 20;

// The whole of standard input, up to kMaxScriptBytes; false with the reason.
bool ReadStandardInput(std::string& oText, std::string& oError) {
  char chunk[65536];
  std::size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, stdin)) > 0) {
    oText.append(chunk, got);
    if (oText.size() > kMaxScriptBytes) {
      oError = NUVRegularFile::TooLargeReason(kMaxScriptBytes);
      return false;
    }
  }
  if (std::ferror(stdin)) {
    oError = std::generic_category().message(errno);
    return false;
  }
  return true;
}

}  // namespace

NUVLinksBrowserApp::~NUVLinksBrowserApp() {
  if (_Dialog) _Dialog->Release();
  _Dialog = nullptr;
  _Product.Clear();
  // _Loader unloads the module last, once no object of its classes is left.
}

void NUVLinksBrowserApp::Report(const std::string& iMessage) {
  _Errors.Line(std::string(kProgram) + ": " + iMessage);
  _Errors.Flush();
}

int NUVLinksBrowserApp::Finish(int iStatus) {
  // Output lost on the way (a full disk, a closed pipe) is a failure.
  if (!_Output.Flush()) {
    Report("cannot write the output: " + _Output.GetError());
    return Failure;
  }
  return iStatus;
}

int NUVLinksBrowserApp::Main(int iCount, const char* const* iArguments) {
  NUVLinksTerminal::SetBinary(stdout);
  NUVLinksOptions options;
  std::string error;
  if (!options.Parse(iCount, iArguments, error)) {
    Report(error);
    _Errors.Write(NUVLinksOptions::Usage());
    _Errors.Flush();
    return BadInput;
  }
  if (options.WantsHelp()) {
    _Output.Write(NUVLinksOptions::Usage());
    _Output.Write(NUVLinksScriptRunner::Help());
    return Finish(Done);
  }
  _Threads = options.GetThreads();
  int status = ReadScripts(options);
  if (status != Done) return status;
  status = LoadModule();
  if (status != Done) return status;

  _MaxFileBytes = options.GetMaxFileBytes();
  std::string path = options.GetLinksFile();
  if (path.empty()) path = NUVLinksOptions::SamplePath();
  status = LoadLinks(path, std::filesystem::path(path).filename().string());
  if (status != Done) return status;

  const bool interactive = options.GetScripts().empty() && NUVLinksTerminal::IsTerminal(stdin) &&
                           NUVLinksTerminal::IsTerminal(stdout);
  if (interactive) return RunInteractive();
  if (options.GetScripts().empty()) _Commands.push_back(NUVLinksCommand{"show", {}, "show"});
  return Finish(RunScripts());
}

int NUVLinksBrowserApp::ReadScripts(const NUVLinksOptions& iOptions) {
  std::string error;
  for (const NUVLinksOptions::Script& script : iOptions.GetScripts()) {
    std::string text = script.Text;
    if (script.IsFile) {
      text.clear();
      // A script is a regular file of a bounded size, as a links file is: a
      // FIFO or a device would never end.
      // A script that changes while it is read is told as the links file's
      // change is.
      NUVRegularFile::Outcome outcome = NUVRegularFile::Opened;
      if (script.Text == NUVLinksOptions::kStandardInput) {
        if (!ReadStandardInput(text, error)) outcome = NUVRegularFile::Refused;
      } else {
        outcome = NUVRegularFile::ReadWhole(script.Text, kMaxScriptBytes, text, error);
      }
      if (outcome != NUVRegularFile::Opened) {
        Report((script.Text == NUVLinksOptions::kStandardInput ? std::string("standard input")
                                                               : script.Text) +
               (outcome == NUVRegularFile::Changed ? ": " : ": cannot read the script: ") + error);
        return BadInput;
      }
    }
    const auto numbering =
        script.IsFile ? NUVLinksScript::Numbering::ByLine : NUVLinksScript::Numbering::ByCommand;
    if (!NUVLinksScript::Parse(text, script.Text, numbering, _Commands, error)) {
      Report(error);
      return BadInput;
    }
  }
  // Every command is checked before the links are even read.
  if (!NUVLinksScriptRunner::Check(_Commands, error)) {
    Report(error);
    return BadInput;
  }
  return Done;
}

int NUVLinksBrowserApp::LoadModule() {
  // As a host does: by name, its marker checked, its load-time registrations
  // run (they make the dictionary entries of its components).
  if (FAILED(_Loader.Load(kModule))) {
    Report(std::string("cannot load the ") + kModule + " module: " + _Loader.LastError());
    return Failure;
  }
  return Done;
}

int NUVLinksBrowserApp::LoadLinks(const std::string& iPath, const std::string& iName) {
  NUVLinksProgress progress(iName, stderr);
  NUVLinksCsvReader reader(&progress);
  reader.SetThreadCount(_Threads);
  if (_MaxFileBytes != 0) reader.SetMaxFileBytes(_MaxFileBytes);
  if (!reader.ReadFile(iPath, _Table)) {
    progress.Finish();
    Report(reader.GetError());
    return BadInput;
  }
  if (!_Product.Build(_Table, &progress)) {
    progress.Finish();
    Report("out of memory while making the links of " + iPath);
    return Failure;
  }
  // The lines hold their texts now; the table keeps its titles and widths.
  _Table.ClearRows();
  _Dialog = NUVLinksBrowserDialog::Create(_Product, _Table, iName, &progress);
  progress.Finish();
  if (!_Dialog) {
    Report("out of memory while making the dialog for " + iPath);
    return Failure;
  }
  return Done;
}

int NUVLinksBrowserApp::RunScripts() {
  NUVLinksScriptRunner runner(*_Dialog, _Output);
  std::string error;
  if (!runner.Run(_Commands, error)) {
    Report(error);
    return BadInput;
  }
  return Done;
}

int NUVLinksBrowserApp::RunInteractive() {
  if (_Interactive) return _Interactive(*_Dialog, _Table);
  Report("this build has no interactive browser: give a script (--script FILE or -c COMMANDS)");
  return BadInput;
}
