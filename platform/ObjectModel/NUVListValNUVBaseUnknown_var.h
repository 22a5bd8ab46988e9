// NUVListValNUVBaseUnknown_var: the value list of NUVBaseUnknown_var, indexed from 1.
#pragma once

#include "NUVBaseUnknown_var.h"
#include "NUVListVal.h"

typedef NUVListVal<NUVBaseUnknown_var> NUVListValNUVBaseUnknown_var;
