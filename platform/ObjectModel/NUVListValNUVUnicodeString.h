// NUVListValNUVUnicodeString: the value list of NUVUnicodeString, indexed from 1.
#pragma once

#include "NUVListVal.h"
#include "NUVUnicodeString.h"

typedef NUVListVal<NUVUnicodeString> NUVListValNUVUnicodeString;
