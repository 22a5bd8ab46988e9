// NUVListValNUVString: the value list of NUVString, indexed from 1.
#pragma once

#include "NUVListVal.h"
#include "NUVString.h"

typedef NUVListVal<NUVString> NUVListValNUVString;
