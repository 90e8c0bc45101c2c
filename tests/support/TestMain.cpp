// main() of every test program: a QApplication on the offscreen platform and a fresh machine
// folder for each test.

#include <QApplication>
#include <gtest/gtest.h>

namespace vq::test {
::testing::TestEventListener* makeFreshMachineListener();
}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vequant"));
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(vq::test::makeFreshMachineListener());
    return RUN_ALL_TESTS();
}
