// The printer layer's texts: resolutions as queues write them, the custom media a page of its
// own size goes out on, and what a user who named no real printer is told.
#include "printing/Printers.h"

#include <gtest/gtest.h>

namespace {

using namespace vantu::printing;

TEST(Printers, ResolutionsAsQueuesWriteThem)
{
    const struct {
        const char* text;
        int dpi;
    } rows[] = {
        {"203dpi", 203},
        {"300dpi", 300},
        {"203x203dpi", 203},
        // The smaller of two: a layout on its dots lands on whole dots of the other.
        {"300x600dpi", 300},
        {"600x300dpi", 300},
        {"80dpcm", 203},
        {"118x118dpcm", 300},
        {"", 0},
        {"dpi", 0},
        {"203", 0},
        {"203dpix", 0},
        {"0dpi", 0},
        {"-203dpi", 0},
        {"300x", 0},
        {"300xdpi", 0},
        {"High", 0},
    };
    for (const auto& r : rows)
        EXPECT_EQ(ParseResolution(r.text), r.dpi) << '"' << r.text << '"';
}

TEST(Printers, CustomMediaHasThePageSizeWithoutTrailingZeros)
{
    const struct {
        double width, height;
        const char* media;
    } rows[] = {
        {50, 30, "Custom.50x30mm"},
        {50.5, 30.25, "Custom.50.5x30.25mm"},
        {101.6, 152.4, "Custom.101.6x152.4mm"},
        {49.999, 30.004, "Custom.50x30mm"},
        {210, 297, "Custom.210x297mm"},
    };
    for (const auto& r : rows)
        EXPECT_EQ(CustomMediaName(r.width, r.height), r.media) << r.width << " x " << r.height;
}

TEST(Printers, AnUnknownPrinterIsToldWithThePrintersThereAre)
{
    TPrinterInfo label;
    label.name = "label203";
    label.isDefault = true;
    TPrinterInfo office;
    office.name = "office";
    EXPECT_EQ(UnknownPrinterMessage("Zebra", {label, office}),
              "unknown printer: Zebra\nthe printers are:\n  label203\n  office\n");
    EXPECT_EQ(UnknownPrinterMessage("Zebra", {}),
              "unknown printer: Zebra\nthere are no printers\n");
}

} // namespace
