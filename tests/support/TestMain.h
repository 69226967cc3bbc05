/*
 * Provides ready-made main functions for test programs that need a Qt application object alive for
 * the whole run. Each macro selects the offscreen platform unless the environment already names
 * one, builds the application, and then hands control to GoogleTest.
 */
#pragma once
// Test programs that paint need a QGuiApplication (offscreen); they define main with
// VANTU_GUI_TEST_MAIN() in one of their files.
#include <QGuiApplication>
#include <gtest/gtest.h>

// QT_QPA_PLATFORM is set only when empty, so a platform chosen in the environment still wins. The
// application is built before InitGoogleTest so it exists before any test paints, and Qt removes
// its own options from argc and argv before GoogleTest parses the rest.
#define VANTU_GUI_TEST_MAIN()                                                                      \
    int main(int argc, char** argv)                                                                \
    {                                                                                              \
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))                                        \
            qputenv("QT_QPA_PLATFORM", "offscreen");                                               \
        QGuiApplication app(argc, argv);                                                           \
        ::testing::InitGoogleTest(&argc, argv);                                                    \
        return RUN_ALL_TESTS();                                                                    \
    }

// Test programs of widgets need a QApplication.
#include <QApplication>

// Runs the same sequence with a QApplication; a program uses only one of the two macros, since
// each defines main.
#define VANTU_WIDGETS_TEST_MAIN()                                                                  \
    int main(int argc, char** argv)                                                                \
    {                                                                                              \
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))                                        \
            qputenv("QT_QPA_PLATFORM", "offscreen");                                               \
        QApplication app(argc, argv);                                                              \
        ::testing::InitGoogleTest(&argc, argv);                                                    \
        return RUN_ALL_TESTS();                                                                    \
    }
