#include "remote_command.h"

#include <libssh/callbacks.h>

#include <new>

namespace {

// libssh has no mode that merges the two streams; its data callback sees each packet as it arrives,
// with the stream it belongs to, so appending there keeps the arrival order.
class OutputCollector {
public:
    OutputCollector(ssh_channel channel, std::string& output) : m_channel(channel), m_output(output)
    {
        ssh_callbacks_init(&m_callbacks);
        m_callbacks.userdata = this;
        m_callbacks.channel_data_function = &OutputCollector::OnData;
        m_registered = ssh_add_channel_callbacks(m_channel, &m_callbacks) == SSH_OK;
    }
    // The channel can outlive this object inside libssh (until the server confirms the close), so the
    // callbacks must not stay registered.
    ~OutputCollector()
    {
        if (m_registered)
            ssh_remove_channel_callbacks(m_channel, &m_callbacks);
    }
    OutputCollector(const OutputCollector&) = delete;
    OutputCollector& operator=(const OutputCollector&) = delete;

    bool Registered() const { return m_registered; }
    bool OutOfMemory() const { return m_outOfMemory; }

private:
    static int OnData(ssh_session, ssh_channel, void* data, uint32_t length, int, void* userdata)
    {
        auto* self = static_cast<OutputCollector*>(userdata);
        try {
            self->m_output.append(static_cast<const char*>(data), length);
        } catch (const std::bad_alloc&) {
            // No exception may cross libssh's C frames.
            self->m_outOfMemory = true;
        }
        return static_cast<int>(length);
    }

    ssh_channel m_channel;
    std::string& m_output;
    ssh_channel_callbacks_struct m_callbacks{};
    bool m_registered = false;
    bool m_outOfMemory = false;
};

// An exit status that comes before EOF does not end the wait: only EOF or the channel's close do.
bool Collect(SshConnection& connection, ssh_channel channel, const OutputCollector& collector, int idleTimeoutMs)
{
    for (;;) {
        const int polled = ssh_channel_poll(channel, 0);
        if (collector.OutOfMemory())
            return false;
        if (ssh_channel_is_eof(channel))
            return true;
        // libssh counts a channel of a dead connection as closed, so the connection comes first.
        if (!connection.IsUp())
            return false;
        if (ssh_channel_is_closed(channel))
            return true;
        if (polled == SSH_ERROR)
            return false;
        if (!connection.WaitForServer(idleTimeoutMs))
            return false;
    }
}

} // namespace

bool RunRemoteCommand(SshConnection& connection, const char* command, int idleTimeoutMs, std::string& output)
{
    output.clear();
    if (!command || !connection.IsUp())
        return false;
    ChannelPtr channel(ssh_channel_new(connection.Session()));
    if (!channel)
        return false;
    ssh_channel raw = channel.get();
    if (connection.Drive([raw] { return ssh_channel_open_session(raw); }, SSH_AGAIN, idleTimeoutMs) != SSH_OK)
        return false;
    bool complete = false;
    {
        // Registered before the exec request, so that output sent right behind its reply is not missed.
        OutputCollector collector(raw, output);
        complete = collector.Registered()
            && connection.Drive([raw, command] { return ssh_channel_request_exec(raw, command); }, SSH_AGAIN,
                                idleTimeoutMs) == SSH_OK
            && Collect(connection, raw, collector, idleTimeoutMs);
    }
    ssh_channel_send_eof(raw);
    ssh_channel_close(raw);
    return complete;
}
