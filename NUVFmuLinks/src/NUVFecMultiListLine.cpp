// The out-of-line destructor anchors the line class's virtual table in the module.
#include "NUVFecMultiListLine.h"

NUVFecMultiListLine::~NUVFecMultiListLine() = default;
