// SPDX-License-Identifier: MIT
// The GDI owners: what a paint selects is put back, and what is made is
// deleted once, whichever path leaves the scope. Run under Wine.

#include "win32/Handles.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace tarvel::win32 {
namespace {

// Runs two tests over a table of GDI object kinds, each row pairing an OBJ_ code with a function
// that makes such an object. One test nests two selections in a memory DC and reads the current
// object back after each scope ends; the other moves an owner and asks GDI whether the handle is
// still alive. Both tests make their objects through the row, so a new kind needs only a maker and
// a row.
struct TObjectCase {
    const char* Name;
    UINT Kind;  // OBJ_BITMAP, OBJ_FONT...
    HGDIOBJ (*Make)(HDC dc);
    // GoogleTest finds this by argument-dependent lookup and prints the row's name in place of its
    // raw bytes.
    friend void PrintTo(const TObjectCase& row, std::ostream* os) { *os << row.Name; }
};

HGDIOBJ MakeBitmap(HDC dc) {
    // With only the default bitmap in a fresh memory DC, this comes out monochrome.
    return CreateCompatibleBitmap(dc, 4, 4);
}
HGDIOBJ MakeFont(HDC) {
    return CreateFontW(12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Tahoma");
}
HGDIOBJ MakeBrush(HDC) {
    return CreateSolidBrush(RGB(0, 128, 0));
}
HGDIOBJ MakePen(HDC) {
    return CreatePen(PS_SOLID, 1, RGB(255, 255, 0));
}

class SelectionTest : public testing::TestWithParam<TObjectCase> {};

TEST_P(SelectionTest, PutsBackWhatWasSelectedBefore) {
    const TObjectCase& row = GetParam();
    const TMemoryDc dc(nullptr);
    ASSERT_NE(dc.Get(), nullptr);
    const HGDIOBJ before = GetCurrentObject(dc.Get(), row.Kind);
    ASSERT_NE(before, nullptr);
    const TGdiObject<HGDIOBJ> first(row.Make(dc.Get()));
    const TGdiObject<HGDIOBJ> second(row.Make(dc.Get()));
    ASSERT_TRUE(first && second);
    {
        // The selections end before the owners above do, since GDI does not delete a pen, brush,
        // font or bitmap properly while a DC holds it.
        const TSelection outer(dc.Get(), first.Get());
        EXPECT_EQ(GetCurrentObject(dc.Get(), row.Kind), first.Get());
        {
            const TSelection inner(dc.Get(), second.Get());
            EXPECT_EQ(GetCurrentObject(dc.Get(), row.Kind), second.Get());
        }
        EXPECT_EQ(GetCurrentObject(dc.Get(), row.Kind), first.Get())
            << "the inner selection left its object in";
    }
    EXPECT_EQ(GetCurrentObject(dc.Get(), row.Kind), before) << "the outer selection left its object in";
}

TEST_P(SelectionTest, AnOwnerDeletesItsObjectOnceAndAMoveHandsItOn) {
    const TObjectCase& row = GetParam();
    const TMemoryDc dc(nullptr);
    HGDIOBJ made = nullptr;
    {
        TGdiObject<HGDIOBJ> owner(row.Make(dc.Get()));
        made = owner.Get();
        // A failed make stops here too, as GetObjectType gives 0 for a null handle.
        ASSERT_EQ(GetObjectType(made), row.Kind);
        TGdiObject<HGDIOBJ> heir(std::move(owner));
        EXPECT_FALSE(owner);
        EXPECT_EQ(heir.Get(), made);
        EXPECT_EQ(GetObjectType(made), row.Kind) << "the move deleted the object";
    }
    // The raw handle outlives both owners only to be queried: 0 means GDI no longer knows it.
    EXPECT_EQ(GetObjectType(made), 0U) << "nobody deleted the object";
}

// The row's name ends the test's name, as in "/bitmap", so names must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    EachKind, SelectionTest,
    testing::Values(TObjectCase{"bitmap", OBJ_BITMAP, MakeBitmap}, TObjectCase{"font", OBJ_FONT, MakeFont},
                    TObjectCase{"brush", OBJ_BRUSH, MakeBrush}, TObjectCase{"pen", OBJ_PEN, MakePen}),
    [](const testing::TestParamInfo<TObjectCase>& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace tarvel::win32
