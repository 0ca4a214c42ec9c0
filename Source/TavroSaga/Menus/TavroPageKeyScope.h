#pragma once

#include "TavroSaga/Controller/Services/TavroKeyTable.h"
#include "TavroSaga/Controller/Services/TavroShellServices.h"

namespace tavro::saga {

// The key table's scope of a shell page: the rows heard while that page is shown.
ETavroKeyScope KeyScopeOfPage(ETavroShellPage Page);

} // namespace tavro::saga
