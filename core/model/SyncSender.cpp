/*
 * Holds the process-wide mirror sender and the slave flag, both used on the GUI thread, and the
 * master-connection flag, which is atomic because the slave's listener thread writes it.
 */
#include <core/model/SyncSender.h>

#include <atomic>

namespace {
SyncSender* sender = nullptr;
bool slave = false;
std::atomic<bool> masterConnected { false };
} // namespace

SyncSender* mirrorSender()
{
    return sender;
}

void setMirrorSender(SyncSender* s)
{
    sender = s;
}

bool isNetworkSlave()
{
    return slave;
}

void setNetworkSlave(bool on)
{
    slave = on;
}

bool isMasterConnected()
{
    return masterConnected.load();
}

void setMasterConnected(bool connected)
{
    masterConnected.store(connected);
}
