// Opening and ending the one SSH connection to the device. The password goes out only after the device has
// shown the host key the settings expect.
#include "dialog/dravik_orsany_dlg.h"
#include "settings/device_settings.h"

namespace {

const char kLoginName[] = "root";

} // namespace

void CDravik_OrsanyDlg::OnBnClickedConnect()
{
    if (m_connected) {
        DisconnectFromDevice();
        return;
    }

    UpdateData(TRUE);
    m_ipAddressCtrl.GetWindowTextW(m_hostText);
    CStringA host(m_hostText);

    // Ask first for the key type the expected fingerprint belongs to: a device holds several host keys. A
    // device without that type presents another key, and the comparison below refuses it.
    ExpectedHostKey expected = ExpectedHostKey::Parse(device_settings::ReadExpectedHostKey());
    m_ssh.put_PreferredHostKeyAlgorithms(expected.preferredHostKeyAlgorithms.c_str());

    if (!m_ssh.Connect_Ssh(host, m_port)) {
        AddLogLine(kLogStatus, L"COULDN'T CONNECT, DRAVIK NOT REACHABLE");
        return;
    }

    std::string presented = m_ssh.HostKeyFingerprint();
    if (presented.empty() || expected.fingerprint.empty() || presented != expected.fingerprint) {
        m_ssh.Disconnect();
        AddLogLine(kLogStatus, L"COULDN'T CONNECT, UNEXPECTED HOST KEY");
        return;
    }

    SecretText password = device_settings::ReadPassword();
    if (!m_ssh.AuthenticatePw(kLoginName, password.c_str())) {
        AddLogLine(kLogStatus, L"COULDN'T CONNECT, WRONG USERNAME OR PASSWORD");
        return;
    }

    AddLogLine(kLogStatus, L"CONNECTED TO " + m_hostText);
    m_connected = 1;
    m_btnConnect.SetWindowTextW(L"Disconnect");
    EnableTimeZoneControls(m_connected);
}

void CDravik_OrsanyDlg::OnBnClickedClose()
{
    if (m_connected)
        DisconnectFromDevice();
    CDialogEx::OnCancel();
}

void CDravik_OrsanyDlg::DisconnectFromDevice()
{
    m_ssh.Disconnect();
    AddLogLine(kLogStatus, L"DISCONNECTED FROM " + m_hostText);
    m_btnConnect.SetWindowTextW(L"Connect");
    m_connected = 0;
    EnableTimeZoneControls(FALSE);
}
