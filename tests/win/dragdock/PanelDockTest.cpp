// Docking into a panel with real mouse input: a control dragged onto a
// panel that is a dock site is placed inside it beside a grabber with its
// caption and a close glyph (a row at the top of the client, or a column at
// its left in a panel aligned to the top), clients share the panel, a press
// on a grabber drags its client out, and a click on the close glyph closes
// the client and takes it off the panel.
#include "DragFixture.h"
#include "support/win32/Painting.h"

#include "controls/FcPanel.h"
#include "framework/DockForm.h"

#include <string>
#include <vector>

using namespace corvale;
using corvale::test::DragTest;

namespace {

// A dock site and two dockable panels beside it.
struct TPanelSite {
    TForm form{nullptr};
    TFcPanel *site = nullptr, *tools = nullptr, *notes = nullptr;

    explicit TPanelSite(TAlign siteAlign)
    {
        TLoadingScope loading(&form);
        form.SetBounds(100, 100, 560, 300);
        site = Place<TFcPanel>(&form, Bounds(10, 10, 250, 200), [&](TFcPanel &p) {
            p.SetCaption("");
            p.SetBorderOuter(fsNone);
            p.SetColor(clBtnFace);
            p.SetAlign(siteAlign);
            if (siteAlign == alTop)
                p.SetHeight(110);
            p.SetDockSite(true);
        });
        auto dockable = [](const char *caption) {
            return [caption](TFcPanel &p) {
                p.SetCaption(caption);
                p.SetColor(clWindow);
                p.SetDragKind(dkDock);
                p.SetDragMode(dmAutomatic);
            };
        };
        tools = Place<TFcPanel>(&form, Bounds(380, 150, 150, 100), dockable("Tools"));
        notes = Place<TFcPanel>(&form, Bounds(300, 150, 60, 60), dockable("Notes"));
    }
    TAlign Align() const { return site->Align(); }
    // The dock rectangles of the shown clients, as the panel's rules lay them out.
    std::vector<TRect> Zones(int count) const { return DockZones(site->ClientRect(), Align(), count); }
    TPoint OnScreen(TPoint p) const { return site->ClientToScreen(p); }
};

struct TSiteCase {
    const char *what;
    TAlign align;
};
const TSiteCase kSiteCases[] = {{"a row at the top", alNone}, {"a column at the left", alTop}};

} // namespace

class PanelDockTest : public DragTest {
protected:
    // Shows the form in front, drags Tools by its middle onto the site's
    // middle and lets it go there; whether it docked into the site.
    bool DockToolsByDragging(TPanelSite &w)
    {
        ShowInFront(w.form);
        MoveTo(CentreOf(*w.tools));
        Press();
        Glide(CentreOf(*w.site), 10);
        Release();
        const bool docked = WaitFor([&] { return w.tools->HostDockSite() == w.site; });
        Pump();
        return docked;
    }
    // The site's client area as the screen shows it.
    static std::unique_ptr<TBitmap> SitePixels(TPanelSite &w)
    {
        return ScreenPixels(ClientOnScreen(*w.site));
    }
    // Pixels of a rectangle that differ from a colour.
    static int Inked(const TBitmap &b, const TRect &r, TColor background)
    {
        return r.Width() * r.Height() - corvale::test::PixelsOfColour(b, r, background);
    }
    // How wide the site's dock manager draws a caption, measured as it draws it.
    static int CaptionWidth(TPanelSite &w, const std::string &caption)
    {
        TBitmap b(1, 1);
        b.Canvas().Font().Assign(w.site->DockManager()->CaptionFont());
        return b.Canvas().TextWidth(caption);
    }
};

TEST_F(PanelDockTest, ADraggedControlIsPlacedInThePanelBesideItsGrabber)
{
    for (const TSiteCase &c : kSiteCases) {
        SCOPED_TRACE(c.what);
        TPanelSite w(c.align);
        ASSERT_TRUE(DockToolsByDragging(w));

        const TRect zone = w.Zones(1).at(0);
        EXPECT_EQ(zone, w.site->ClientRect()) << "one client takes the whole panel";
        EXPECT_EQ(w.tools->Parent(), w.site);
        EXPECT_EQ(w.tools->BoundsRect(), DockClientRect(zone, c.align)) << "inside, beside its grabber";
        RECT onScreen{};
        GetWindowRect(w.tools->Handle(), &onScreen);
        const TPoint o = w.OnScreen({0, 0});
        EXPECT_EQ(ToTRect(onScreen), OffsetRect(DockClientRect(zone, c.align), o.X, o.Y));

        // The grabber: the caption strip in the inactive caption colour (the
        // client has no focus), the caption where it is drawn and no further,
        // and the close glyph in its box.
        const auto shot = SitePixels(w);
        const TColor strip = ColorToRGB(clInactiveCaption);
        const TRect grabber = DockGrabberRect(zone, c.align);
        const TRect close = DockCloseRect(zone, c.align);
        const int textWidth = CaptionWidth(w, "Tools");
        ASSERT_GT(textWidth, 10);
        const TPoint origin = DockCaptionOrigin(zone, c.align);
        TRect text, gap;
        if (c.align == alTop) {
            // Turned to run upwards from its origin.
            text = Rect(grabber.Left, origin.Y - textWidth - 1, grabber.Right, origin.Y + 1);
            gap = Rect(grabber.Left, close.Bottom + 1, grabber.Right, text.Top - 1);
        } else {
            text = Rect(origin.X, grabber.Top, origin.X + textWidth + 1, grabber.Bottom);
            gap = Rect(text.Right + 1, grabber.Top, close.Left - 1, grabber.Bottom);
        }
        ASSERT_GT(gap.Width() * gap.Height(), 0);
        EXPECT_EQ(shot->PixelColor(gap.Left, gap.Top), strip);
        EXPECT_EQ(Inked(*shot, gap, strip), 0) << "nothing drawn between caption and glyph";
        EXPECT_GT(Inked(*shot, text, strip), 10) << "the caption";
        EXPECT_GT(Inked(*shot, close, strip), 4) << "the close glyph";
        EXPECT_TRUE(errors.empty());
    }
}

TEST_F(PanelDockTest, ItsCloseGlyphClosesItAndTakesItOffThePanel)
{
    for (const TSiteCase &c : kSiteCases) {
        SCOPED_TRACE(c.what);
        TPanelSite w(c.align);
        ASSERT_TRUE(DockToolsByDragging(w));

        const TRect close = DockCloseRect(w.Zones(1).at(0), c.align);
        Click(w.OnScreen(Centre(close)));
        ASSERT_TRUE(WaitFor([&] { return w.tools->HostDockSite() != w.site; }));
        EXPECT_FALSE(w.tools->Visible()) << "closed";
        EXPECT_EQ(w.site->DockClientCount(), 0);
        EXPECT_TRUE(w.tools->Floating()) << "off the panel";
        Pump();
        const auto shot = SitePixels(w);
        EXPECT_EQ(Inked(*shot, DockGrabberRect(w.site->ClientRect(), c.align), ColorToRGB(clBtnFace)), 0)
            << "its grabber is gone";

        // Shown again, it floats.
        auto *host = dynamic_cast<TCustomDockForm *>(w.tools->HostDockSite());
        ASSERT_NE(host, nullptr);
        EXPECT_FALSE(IsWindowVisible(host->Handle()));
        w.tools->SetVisible(true);
        EXPECT_TRUE(IsWindowVisible(host->Handle()));
        EXPECT_EQ(w.tools->Width(), 150) << "at the size it had before docking";
        EXPECT_TRUE(errors.empty());
    }
}

TEST_F(PanelDockTest, APressOnAGrabberDragsItsClientOut)
{
    TPanelSite w(alNone);
    ShowInFront(w.form);
    ASSERT_TRUE(w.tools->ManualDock(w.site));
    Pump();
    const TRect grabber = DockGrabberRect(w.Zones(1).at(0), alNone);
    MoveTo(w.OnScreen({grabber.Left + 30, grabber.Top + 7}));
    Press();
    EXPECT_TRUE(w.tools->Dragging()) << "the press on the grabber drags the client";
    // Below the form: no site there, so it floats.
    Glide(w.OnScreen({100, w.form.Height() + 60}));
    Release();
    ASSERT_TRUE(WaitFor([&] { return w.tools->Floating(); }));
    EXPECT_TRUE(w.tools->Visible());
    EXPECT_EQ(w.site->DockClientCount(), 0);
}

TEST_F(PanelDockTest, ShownClientsShareThePanel)
{
    TPanelSite w(alNone);
    w.form.HandleNeeded();
    ASSERT_TRUE(w.tools->ManualDock(w.site));
    ASSERT_TRUE(w.notes->ManualDock(w.site));
    std::vector<TRect> zones = w.Zones(2);
    EXPECT_EQ(w.tools->BoundsRect(), DockClientRect(zones[0], alNone));
    EXPECT_EQ(w.notes->BoundsRect(), DockClientRect(zones[1], alNone));
    ASSERT_TRUE(w.tools->ManualDock(w.site)) << "docked again where it is";
    EXPECT_EQ(w.site->DockClientCount(), 2);
    EXPECT_EQ(w.tools->BoundsRect(), DockClientRect(zones[0], alNone));

    // A hidden client leaves its share to the others; shown again, it takes it back.
    w.tools->SetVisible(false);
    EXPECT_EQ(w.notes->BoundsRect(), DockClientRect(w.Zones(1).at(0), alNone));
    w.tools->SetVisible(true);
    EXPECT_EQ(w.notes->BoundsRect(), DockClientRect(zones[1], alNone));
    // The panel grows: the shares follow.
    w.site->SetBounds(10, 10, 250, 260);
    zones = w.Zones(2);
    EXPECT_EQ(w.tools->BoundsRect(), DockClientRect(zones[0], alNone));
    EXPECT_EQ(w.notes->BoundsRect(), DockClientRect(zones[1], alNone));
}
