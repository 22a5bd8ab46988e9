// The names that a module exports, as its hosts' linkers and loaders see
// them: one small seam per system (NUVModuleExports_posix.cpp reads the ELF
// dynamic symbol table through nm; NUVModuleExports_win32.cpp reads the DLL's
// export directory).
#pragma once

#include <string>
#include <vector>

// Appends to *oNames the demangled name ("NUVFecCombo::~NUVFecCombo()",
// "vtable for NUVFecCombo") of every defined symbol that the module file
// iPath, opened as iHandle (borrowed), exports. False only when this machine
// has no way to read them (the caller skips); a failure to read them gives no
// names.
bool NUVModuleExports(const std::string& iPath, void* iHandle, std::vector<std::string>* oNames);
