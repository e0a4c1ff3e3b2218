// The main of every test binary: the components of the layers under test are registered first,
// as the game does at start.
#include <gtest/gtest.h>

#include TWISTY_TEST_HEADER

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    TWISTY_TEST_REGISTER();
    return RUN_ALL_TESTS();
}
