// A small server library for the tests: one class, "VqTest.Counter", whose objects count how many
// are alive and answer one interface.

#include "TestServerInterface.h"

#include "platform/com/InprocServer.h"

namespace {

int g_alive = 0;

class Counter final : public vq::com::Unknown, public vq::comtest::CounterInterface {
public:
    Counter() { ++g_alive; }
    ~Counter() override { --g_alive; }
    void* QueryInterface(const QString& iid) override
    {
        if (iid == QLatin1String(vq::com::IID_IUnknown)) return static_cast<vq::com::Unknown*>(this);
        if (iid == QLatin1String(CounterInterface::IID)) return static_cast<CounterInterface*>(this);
        return nullptr;
    }
    int next() override { return ++count_; }
    int alive() const override { return g_alive; }

private:
    int count_ = 0;
};

vq::com::InprocServer& server()
{
    static vq::com::InprocServer s({{QString::fromLatin1(vq::comtest::kCounterClsid),
                                     QStringLiteral("VqTest.Counter"), QStringLiteral("Counter"),
                                     [] { return std::make_shared<Counter>(); }}});
    return s;
}

}  // namespace

VQ_COM_SERVER_ENTRY_POINTS(server)
