/*
 * A small check that Eigen's dynamic matrices store and return their elements, for double and
 * float alike. The values, such as 2.5 + (-1) = 1.5, are exact in binary, so comparing without a
 * tolerance is sound.
 */
#include <Eigen/Core>
#include <juce_core/juce_core.h>

namespace zent {
namespace {

struct EigenTest : juce::UnitTest {
    EigenTest() : UnitTest("EigenTest") {}

    void runTest() override {
        beginTest("EigenTest - double");
        check_matrix<double>();

        beginTest("EigenTest - float");
        check_matrix<float>();
    }

    template <typename Scalar>
    void check_matrix() {
        Eigen::MatrixX<Scalar> m(2, 2);
        m(0, 0) = 3;
        m(1, 0) = 2.5;
        m(0, 1) = -1;
        m(1, 1) = m(1, 0) + m(0, 1);
        expectEquals<Scalar>(m(0, 0), 3);
        expectEquals<Scalar>(m(1, 0), 2.5);
        expectEquals<Scalar>(m(0, 1), -1);
        expectEquals<Scalar>(m(1, 1), 1.5);
    }
};

EigenTest eigen_test;

} // namespace
} // namespace zent
