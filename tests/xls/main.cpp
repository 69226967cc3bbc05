/*
 * The .xls reader tests' program entry, supplied by the shared test main macro.
 */
#include "support/TestMain.h"

VANTU_GUI_TEST_MAIN()
