// The register listing's text.

#include <gtest/gtest.h>

#include <string>

#include "keys_test.h"
#include "zv71/listing.h"

namespace zv71 {
namespace {

class ListingTest : public test::KeysTest {
protected:
    std::string Listing() const { return RegisterListing(core().machine.state, core().machine.separator); }
};

TEST_F(ListingTest, AtStart) {
    EXPECT_EQ(Listing(),
              "0: 0\n1: 0\n2: 0\n3: 0\n4: 0\n5: 0\n6: 0\n7: 0\n8: 0\n9: 0\n"
              "a: 0\nb: 0\nc: 0\nd: 0\n"
              "\n"
              "R: 0\nL: 0\nC: 0\nf : 0");
}

TEST_F(ListingTest, AfterStoresToEveryRegister) {
    Press("1 P 0  2 P 1  3 P 2  4 P 3  5 P 4  6 P 5  7 P 6  8 P 7  9 P 8  1 0 P 9");
    Press("1 , 5 P ,");            // a
    Press("2 /-/ P /-/");          // b
    Press("3 VP 2 0 P VP");        // c
    Press("4 /-/ VP 7 /-/ P Cx");  // d: the sign after the exponent digits is the exponent's
    Press("1 0 0 Om");             // R, stored by the key alone
    Press("0 , 0 1 P Gn");         // L, stored after "П"
    Press("0 , 0 0 0 0 0 1 Fd");   // C
    Press("5 0 Hz");               // f
    EXPECT_EQ(Listing(),
              "0: 1\n1: 2\n2: 3\n3: 4\n4: 5\n5: 6\n6: 7\n7: 8\n8: 9\n9: 10\n"
              "a: 1,5\nb: -2\nc: 3E20\nd: -4E-7\n"
              "\n"
              "R: 100\nL: 0,01\nC: 1E-6\nf : 50");
}

TEST_F(ListingTest, ShowsStoresNotSolverResults) {
    core().machine.separator = ".";               // the listing writes the separator it is given
    Press("0 , 0 1 Gn 0 , 0 0 0 0 0 1 Fd F Hz");  // the resonant frequency, only in X
    EXPECT_NE(s().X, 0);
    EXPECT_EQ(Listing(),
              "0: 0\n1: 0\n2: 0\n3: 0\n4: 0\n5: 0\n6: 0\n7: 0\n8: 0\n9: 0\n"
              "a: 0\nb: 0\nc: 0\nd: 0\n"
              "\n"
              "R: 0\nL: 0.01\nC: 1E-6\nf : 0");
}

}  // namespace
}  // namespace zv71
