// The main of every test binary: the components of the layers under test are registered first,
// as the game does at start.
#include <gtest/gtest.h>

#include <cstdlib>

#include TWISTY_TEST_HEADER

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // The cube's model is checked against its scene after every turn.
    setenv("TWISTY_MODEL_CHECK", "1", 0);
    TWISTY_TEST_REGISTER();
    return RUN_ALL_TESTS();
}
