/*
 * Builds the render tests' entry point with the shared widgets test main.
 */
#include "support/TestMain.h"

VANTU_WIDGETS_TEST_MAIN()
