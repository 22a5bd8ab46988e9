// The browser's steps: scripts, module, links file, dialog, then a mode.
#include "NUVLinksBrowserApp.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>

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

// The error of the script iPath: iMessage.
NUVLinksError OfScript(const std::string& iPath, std::string iMessage) {
  const bool standardInput = iPath == NUVLinksOptions::kStandardInput;
  return NUVLinksError{standardInput ? std::string("standard input") : iPath, 0, 0, 0,
                       std::move(iMessage)};
}

// The error of a script that cannot be read, for the reason iReason.
NUVLinksError CannotReadScript(const std::string& iPath, const std::string& iReason) {
  return OfScript(iPath, "cannot read the script: " + iReason);
}

// The whole of standard input, up to kMaxScriptBytes, into oText.
std::optional<NUVLinksError> ReadStandardInput(std::string& oText) {
  char chunk[65536];
  std::size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, stdin)) > 0) {
    oText.append(chunk, got);
    if (oText.size() > kMaxScriptBytes) {
      return CannotReadScript(NUVLinksOptions::kStandardInput,
                              NUVRegularFile::TooLargeReason(kMaxScriptBytes));
    }
  }
  if (std::ferror(stdin)) {
    return CannotReadScript(NUVLinksOptions::kStandardInput,
                            std::generic_category().message(errno));
  }
  return std::nullopt;
}

// The script file iPath, up to kMaxScriptBytes, into oText. A script that
// changes while it is read is told as the links file's change is.
std::optional<NUVLinksError> ReadScriptFile(const std::string& iPath, std::string& oText) {
  std::string reason;
  const NUVRegularFile::Outcome outcome =
      NUVRegularFile::ReadWhole(iPath, kMaxScriptBytes, oText, reason);
  if (outcome == NUVRegularFile::Opened) return std::nullopt;
  return outcome == NUVRegularFile::Changed ? OfScript(iPath, reason)
                                            : CannotReadScript(iPath, reason);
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
  _Errors.Flush();  // a failure here has no one left to be told
}

int NUVLinksBrowserApp::Report(const NUVLinksError& iError, int iStatus) {
  Report(iError.ToString());
  return iStatus;
}

int NUVLinksBrowserApp::Finish(int iStatus) {
  // Output lost on the way (a full disk, a closed pipe) is a failure.
  if (auto error = _Output.Flush()) return Report(*error, Failure);
  return iStatus;
}

int NUVLinksBrowserApp::Main(int iCount, const char* const* iArguments) {
  NUVLinksTerminal::SetBinary(stdout);
  NUVLinksOptions options;
  if (auto error = options.Parse(iCount, iArguments)) {
    Report(error->ToString());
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
  if (options.GetScripts().empty()) {
    NUVLinksCommand show;
    show.Name = "show";
    _Commands.push_back(std::move(show));
  }
  return Finish(RunScripts());
}

int NUVLinksBrowserApp::ReadScripts(const NUVLinksOptions& iOptions) {
  for (const NUVLinksOptions::Script& script : iOptions.GetScripts()) {
    std::string text = script.Text;
    if (script.IsFile) {
      text.clear();
      // A script is a regular file of a bounded size, as a links file is: a
      // FIFO or a device would never end.
      const std::optional<NUVLinksError> unread = script.Text == NUVLinksOptions::kStandardInput
                                                      ? ReadStandardInput(text)
                                                      : ReadScriptFile(script.Text, text);
      if (unread) return Report(*unread, BadInput);
    }
    const auto numbering =
        script.IsFile ? NUVLinksScript::Numbering::ByLine : NUVLinksScript::Numbering::ByCommand;
    if (auto error = NUVLinksScript::Parse(text, script.Text, numbering, _Commands)) {
      return Report(*error, BadInput);
    }
  }
  // Every command is checked before the links are even read.
  if (auto error = NUVLinksScriptRunner::Check(_Commands)) return Report(*error, BadInput);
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
  if (auto error = reader.ReadFile(iPath, _Table)) {
    progress.Finish();
    return Report(*error, BadInput);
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
  if (auto error = runner.Run(_Commands)) return Report(*error, BadInput);
  return Done;
}

int NUVLinksBrowserApp::RunInteractive() {
  if (_Interactive) return _Interactive(*_Dialog, _Table);
  Report("this build has no interactive browser: give a script (--script FILE or -c COMMANDS)");
  return BadInput;
}
