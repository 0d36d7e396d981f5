/*
 * Turns the bytes of a version resource into a tree of VersionNode. ParseVersionBlock starts
 * ParseNode at depth 0; it calls itself for each child within the parent's length and hands back
 * the child's length, so the parent can step past it. One malformed child voids the whole tree.
 * Text decodes a node's stored value on demand.
 */
#include "tests/resources/version_block.h"

#include "tests/resources/byte_reader.h"

namespace {

// Reads the node at the start of `data`; its length field bounds its value and its children.
std::optional<VersionNode> ParseNode(const uint8_t* data, size_t available, size_t* consumed, int depth)
{
    ByteReader header(data, available);
    uint16_t length = header.Word();
    // The length counts its own header of three words, hence at least 6. Depth 3 is a single
    // string: root, StringFileInfo, table, string.
    if (!header.Ok() || length < 6 || length > available || depth > 3)
        return std::nullopt;

    ByteReader r(data, length);
    r.Skip(2);
    uint16_t valueLength = r.Word();
    VersionNode node;
    node.type = r.Word();
    node.key = r.String();
    r.AlignToDword();
    // Text nodes give their value length in characters, others in bytes: 8 means 16 bytes for
    // text, 8 for binary.
    size_t valueBytes = node.type == 1 ? 2u * valueLength : valueLength;
    if (!r.Ok() || valueBytes > r.Remaining())
        return std::nullopt;
    node.value.assign(data + r.Position(), data + r.Position() + valueBytes);
    r.Skip(valueBytes);

    for (r.AlignToDword(); r.Ok() && r.Remaining() > 0; r.AlignToDword()) {
        size_t childLength = 0;
        auto child = ParseNode(data + r.Position(), r.Remaining(), &childLength, depth + 1);
        if (!child)
            return std::nullopt;
        node.children.push_back(std::move(*child));
        r.Skip(childLength);
    }
    *consumed = length;
    return node;
}

}  // namespace

std::wstring VersionNode::Text() const
{
    std::wstring text;
    for (size_t i = 0; i + 1 < value.size(); i += 2)
        text.push_back(static_cast<wchar_t>(value[i] | value[i + 1] << 8));
    while (!text.empty() && text.back() == L'\0')
        text.pop_back();
    return text;
}

std::optional<VersionNode> ParseVersionBlock(const std::vector<uint8_t>& data)
{
    size_t consumed = 0;
    return ParseNode(data.data(), data.size(), &consumed, 0);
}
