namespace VuvovidIzuze
{
// The record form of User.GetAuthSessionTicket; AuthTicket is the ticket's number.
public struct UserGetAuthSessionTicketResult
{
    public uint AuthTicket;
    public uint Size;
}
}
