// Stand-in for the inventory screen (game menus and screens): the page's items and the selected
// slot, which its callers read and tests set, and the screen's operations, each written to its
// output: "Refresh <slot>", "ShowSlot", "BuildGrid", "ShowDetails", "ShowPrice <item>".
using System.Collections.Generic;
using System.Globalization;
using VezerEngine;

public class InventoryScreen : MonoBehaviour
{
    public static IStandInOutput output;

    public List<Item> pageItems = new List<Item>();
    public int selectedSlot;

    private static void Write(string line)
    {
        if (output != null)
            output.Write(line);
    }

    public void Refresh(int slot)
    {
        selectedSlot = slot;
        Write("Refresh " + slot.ToString(CultureInfo.InvariantCulture));
    }

    public void ShowSlot()
    {
        Write("ShowSlot");
    }

    public void BuildGrid()
    {
        Write("BuildGrid");
    }

    public void ShowDetails()
    {
        Write("ShowDetails");
    }

    public void ShowPrice(Item item)
    {
        Write("ShowPrice " + (item != null ? item.name : "none"));
    }
}
