// A handler that throws (memory running out in a string or a conversion) must not end the program: the
// framework's dispatch stops the handler there, counts the message as handled and keeps the dialog, its
// default-processing requests and its temporary objects as they should be.
#include "tests/support/check.h"
#include "tests/support/modal_script.h"
#include "framework/framework.h"
#include "res/resource.h"

#include <new>
#include <string>

namespace {

const UINT kThrow = 40001;            // throws between two steps
const UINT kCount = 40002;            // counts, nothing else
const UINT kNestedThrow = 40003;      // holds a temporary object across a nested message that throws
const UINT kAdoptTemporary = 40004;   // makes a temporary object the application's main window

// How the dialog answers WM_GETTEXTLENGTH, whose default processing (the caption's length) shows whether a
// handler's request for it held.
enum class Length { Answer42, Default, DefaultThenThrow, DefaultThenNestedThrow };

class ThrowingDialog : public CDialog {
public:
    ThrowingDialog() : CDialog(IDD_ABOUTBOX) {}

    bool m_throwInInit = false;
    bool m_throwOnPaint = false;
    Length m_length = Length::Answer42;
    int m_beforeThrow = 0;
    int m_afterThrow = 0;
    int m_counted = 0;
    int m_paints = 0;
    bool m_temporaryKept = false;

protected:
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        if (m_throwInInit)
            throw std::bad_alloc();
        return TRUE;
    }

    void OnThrow()
    {
        ++m_beforeThrow;
        CString held(L"released as the handler unwinds");
        throw std::bad_alloc();
        ++m_afterThrow;
    }

    void OnCount() { ++m_counted; }

    void OnNestedThrow()
    {
        HWND ok = ::GetDlgItem(m_hWnd, IDOK);
        CWnd* temporary = GetDlgItem(IDOK);
        ::SendMessageW(m_hWnd, WM_COMMAND, kThrow, 0);
        // Still the same live object: the nested message did not end the outer one's temporaries.
        m_temporaryKept = CWnd::FromHandle(ok) == temporary && temporary->m_hWnd == ok;
    }

    // A temporary object that goes clears the application's pointer to it (see ~CWnd), which shows from
    // outside whether the temporaries went when the outermost message was done.
    void OnAdoptTemporary() { AfxGetApp()->m_pMainWnd = GetDlgItem(IDOK); }

    void OnPaint()
    {
        if (!m_throwOnPaint) {
            CDialog::OnPaint();
            return;
        }
        // Bounded, so that a region left invalid shows as a count instead of a hang.
        if (++m_paints > 100) {
            ::ValidateRect(m_hWnd, nullptr);
            return;
        }
        throw std::bad_alloc();
    }

    LRESULT OnGetTextLength()
    {
        switch (m_length) {
        case Length::Answer42:
            return 42;
        case Length::Default:
            Default();
            return 42;
        case Length::DefaultThenThrow:
            Default();
            throw std::bad_alloc();
        case Length::DefaultThenNestedThrow:
            Default();
            ::SendMessageW(m_hWnd, WM_COMMAND, kThrow, 0);
            return 42;
        }
        return 0;
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ThrowingDialog, CDialog)
    ON_COMMAND(kThrow, OnThrow)
    ON_COMMAND(kCount, OnCount)
    ON_COMMAND(kNestedThrow, OnNestedThrow)
    ON_COMMAND(kAdoptTemporary, OnAdoptTemporary)
    ON_WM_PAINT()
    { WM_GETTEXTLENGTH, 0, 0,
      [](CCmdTarget* t, WPARAM, LPARAM) -> LRESULT { return static_cast<ThisClass*>(t)->OnGetTextLength(); } },
END_MESSAGE_MAP()

class Probe : public ThrowingDialog {
public:
    void Command(UINT id) { ::SendMessageW(m_hWnd, WM_COMMAND, id, 0); }
    LRESULT Length(::Length mode)
    {
        m_length = mode;
        return ::SendMessageW(m_hWnd, WM_GETTEXTLENGTH, 0, 0);
    }
};

}  // namespace

int main()
{
    CWinApp app(L"handler_exceptions_test");

    {
        Probe dlg;
        INT_PTR result = test::RunModalScript(dlg, {
            test::Do([&] {
                dlg.Command(kThrow);
                CHECK(::IsWindow(dlg.m_hWnd));
                CHECK_EQ(dlg.m_beforeThrow, 1);
                CHECK_EQ(dlg.m_afterThrow, 0);
                dlg.Command(kCount);
                CHECK_EQ(dlg.m_counted, 1);
            }),
            test::Do([&] {
                // The temporaries of the outermost message go when it is done, also after one that threw.
                dlg.Command(kAdoptTemporary);
                CHECK(app.m_pMainWnd == nullptr);
                dlg.Command(kNestedThrow);
                CHECK(dlg.m_temporaryKept);
                CHECK_EQ(dlg.m_afterThrow, 0);
            }),
            test::Do([&] {
                LRESULT captionLength = dlg.Length(Length::Default);
                CHECK(captionLength > 0 && captionLength != 42);
                CHECK_EQ(dlg.Length(Length::Answer42), LRESULT(42));
                // Thrown after asking for the default processing: handled all the same, with nothing done.
                CHECK_EQ(dlg.Length(Length::DefaultThenThrow), LRESULT(0));
                // A nested message that throws leaves the outer handler's request as it was.
                CHECK_EQ(dlg.Length(Length::DefaultThenNestedThrow), captionLength);
                CHECK_EQ(dlg.Length(Length::Answer42), LRESULT(42));
            }),
            test::Do([&] {
                dlg.m_throwOnPaint = true;
                ::InvalidateRect(dlg.m_hWnd, nullptr, TRUE);
                ::UpdateWindow(dlg.m_hWnd);
            }),
            test::Do([&] {
                // The paint that threw was validated, so it came once and did not come back.
                CHECK_EQ(dlg.m_paints, 1);
                dlg.m_throwOnPaint = false;
                dlg.Command(kCount);
                CHECK_EQ(dlg.m_counted, 2);
                dlg.Command(IDOK);
            }),
        });
        CHECK_EQ(result, INT_PTR(IDOK));
        CHECK_EQ(dlg.m_beforeThrow, 3);
    }

    {
        // A start that throws leaves a dialog that opens and works.
        Probe dlg;
        dlg.m_throwInInit = true;
        INT_PTR result = test::RunModalScript(dlg, {
            test::Do([&] {
                dlg.Command(kCount);
                CHECK_EQ(dlg.m_counted, 1);
                dlg.Command(IDCANCEL);
            }),
        });
        CHECK_EQ(result, INT_PTR(IDCANCEL));
    }
    return test::Finish();
}
