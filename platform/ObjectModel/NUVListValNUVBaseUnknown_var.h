// NUVListValNUVBaseUnknown_var: the value list of NUVBaseUnknown_var, indexed from 1.
#pragma once

#include "NUVListVal.h"
#include "NUVBaseUnknown_var.h"

typedef NUVListVal<NUVBaseUnknown_var> NUVListValNUVBaseUnknown_var;
