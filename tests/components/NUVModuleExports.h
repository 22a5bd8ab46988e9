// The names that a module exports, and those that the running program takes
// from its libraries, as linkers and loaders see them: one small seam per
// system (NUVModuleExports_posix.cpp reads ELF dynamic symbol tables through
// nm; NUVModuleExports_win32.cpp reads the export and import directories of
// the loaded images).
#pragma once

#include <string>
#include <vector>

// Appends to *oNames the demangled name ("NUVFecCombo::~NUVFecCombo()",
// "vtable for NUVFecCombo") of every defined symbol that the module file
// iPath, opened as iHandle (borrowed), exports. False only when this machine
// has no way to read them (the caller skips); a failure to read them gives no
// names.
bool NUVModuleExports(const std::string& iPath, void* iHandle, std::vector<std::string>* oNames);

// Appends to *oNames the demangled name of every function or datum that the
// running program takes from the shared libraries it links (the undefined
// symbols of its dynamic symbol table; the names of its import directory).
// False only when this machine has no way to read them (the caller skips).
bool NUVProgramImports(std::vector<std::string>* oNames);
