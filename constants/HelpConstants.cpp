// Texts of the help and about dialogs.
#include "constants/HelpConstants.h"

#include <wx/translation.h>

#include <functional>

namespace
{
// The page around its sections: never translated.
const char HELP_PAGE_HEAD[] = R"HTML(<!DOCTYPE html>
<html>
    <head>
        <meta charset="utf-8">
        <style>
            body { font-family: Calibri; }
            h2 { color: #111111; }
            h3 { color: #222222; }
            h4 { color: #333333; }
            h5 { color: #444444; }
            p { color: #555555; }
            .warning { color: #ff5555; font-weight: bold; }
        </style>
    </head>
    <body>
        <h1>BISMILLAAHIRRAHMAANIRRAHEEM</h1>
        <h2>IN THE NAME OF ALLAAH, THE MOST BENEFICENT, THE MOST MERCIFUL</h2>

)HTML";
// Closes the body and html elements that the head opens, so the two belong together: an element
// opened around the sections in one must be closed in the other. It stands outside the list of
// sections because it holds no words to translate. Its first line starts with the indentation of
// the body tag, since it is joined directly to the end of the last section.
const char HELP_PAGE_TAIL[] = R"HTML(    </body>
</html>
)HTML";

// One entry per section, each translated as a whole so that a language can word and order it freely.
const char* const HELP_PAGE_SECTIONS[] = {
    wxTRANSLATE(R"HTML(        <h3>Your first quote</h3>
        <p>
            1. <b>Set up the shop</b>: <i>File &gt; Shop details...</i> takes the shop's name, address, VAT rate,
            logo, terms and footer that every quote document prints.<br>
            2. <b>Check the prices</b>: the <b>Prices</b> tab (<i>Ctrl+3</i>) shows the price list, one price per
            material and size; change a price or <i>Add</i> one, then <i>Save</i>.<br>
            3. <b>Add a customer</b>: on the <b>Customers</b> tab (<i>Ctrl+2</i>) click <i>Add</i>, type the name,
            address, email and phone, then <i>Save</i>.<br>
            4. <b>Make the quote</b>: on the <b>Quotes</b> tab (<i>Ctrl+1</i>) click <i>Add</i> (<i>Ctrl+N</i>), type
            a name and the customer (the stored names are offered as you type), choose the material and the size;
            the price follows from the price list. <i>Save</i> (<i>Ctrl+S</i>) stores the quote.<br>
            5. <b>Make its document</b>: select the quote and choose <i>Print quote</i> or <i>Export quote as PDF</i>
            in the Quotes menu; <i>Email quote</i> hands the PDF to your mail program.
        </p>
        <p>
            Every page shows its rows as soon as its tab is first shown; <i>Search</i> reads them again. While
            there are no quotes, the quotes table says how to begin.
        </p>

)HTML"),
    wxTRANSLATE(R"HTML(        <h3>Introduction</h3>
        <p>
            <b>Tessaly</b> is an application to generate quotes for window panels. A quote records a name,
            a customer, the panel material and the panel size; the price follows from material and size.
        </p>

)HTML"),
    wxTRANSLATE(R"HTML(        <h3>Usage</h3>

        <h4>View/ Search quotes</h4>
        <p>
            Type or select search criteria in the search fields at the top of the window to fetch quote
            records from the database.
        </p>
        <p>
            <i>Reset</i> empties all search fields; a search after it returns all records.<br>
            <i>Search</i> searches for the records that match the values of the search fields.<br>
            <i>Clear</i> removes all records from the table view; the records stored in the database are
            <b>not</b> affected.
        </p>
        <p>
            A search field finds every quote whose value contains the typed text, whatever the letter case, in
            every alphabet: "åsa" finds "Åsa Ek". <i>%</i> stands for any run of characters, <i>_</i> for any one.
            After each command the status bar at the bottom says what it did, for example "12 quotes found."
            or "3 quotes saved.".
        </p>

        <h4>Add a new quote</h4>
        <p>
            Click <i>Add</i> (top right corner) to add a new, highlighted row to the table. Then enter the
            quote in the columns of that row:
        </p>
        <dl>
            <dt><i>Name</i></dt>
            <dd>name of the quote</dd>
            <dt><i>Customer</i></dt>
            <dd>customer name</dd>
            <dt><i>Material</i></dt>
            <dd>window panel material</dd>
            <dt><i>Size</i></dt>
            <dd>window panel size</dd>
        </dl>
        <p>
            Changing <i>Material</i> or <i>Size</i> generates a new <b>Price</b> for the quote. Click
            <i>Save</i> to store the quote permanently in the database.
        </p>
        <p>
            When another user changed or deleted a quote after you loaded it, <i>Save</i> does not overwrite it:
            a box lists such rows, and double-clicking a row's <i>ID</i> lets you compare and choose a version.
            After any box that lists rows, those rows are selected in the table.
        </p>

        <h4>Delete a quote</h4>
        <p>
            Search so that the quote is visible in the table, click the quote to select it, then click
            <i>Delete</i> (top right corner) to delete it from the database.
        </p>
        <p class="warning">Warning: This deletion is permanent.</p>
        <p>A row that was never saved, or whose quote another user already deleted, only leaves the table.</p>

        <h4>Prices and customers</h4>
        <p>
            The <i>Material</i> and <i>Size</i> choices and the <b>Price</b> of a quote come from the shop's
            price list, kept in the database beside the quotes. A quote gets the price of exactly its material
            and size; without one, its price stays empty and the quote cannot be saved. The list is read again
            whenever the <b>Prices</b> page saves or deletes and at every <i>Search</i>, so a change made on
            another PC shows after the next search. A saved quote
            keeps the price it was saved with; double-click its <i>Price</i> to take the list's price instead.
        </p>
        <p>
            While you type a <i>Customer</i>, the names of the shop's stored customers that start with what you
            typed are offered; any other name is allowed too. A printed quote shows the address, email and
            phone of a stored customer of exactly that name.
        </p>

)HTML"),
    wxTRANSLATE(R"HTML(        <h3>Backups and restore</h3>
        <p>
            Once a day, when it starts, <b>Tessaly</b> copies the database into the folder <i>backups</i>
            beside the database file (or the folder that <i>Folder</i> in the <i>[Backup]</i> section of
            config.ini names) and keeps the newest 14 copies (<i>Keep</i> sets another number). It also
            makes a copy before the maintenance buttons Setup and Delete and before a restore. If a copy
            cannot be made, a warning names the folder and the reason. The copies hold the shop details as well,
            so a restore brings back those of the backup.
        </p>
        <dl>
            <dt><b>File &gt; Back up now...</b></dt>
            <dd>saves a copy of the whole database to a file you choose.</dd>
            <dt><b>File &gt; Restore from backup...</b></dt>
            <dd>lists the backups with date, time, number of quotes and size; <i>Other file...</i> picks
            another copy. The file is checked first, and <b>Tessaly</b> asks before it replaces the quotes;
            the current database is backed up first.</dd>
            <dt><b>File &gt; Database information...</b></dt>
            <dd>shows where the database is, how many quotes it holds, its size and the newest backup,
            and opens its folder or the backup folder.</dd>
        </dl>
        <p>
            Every start checks the database file. When it is damaged, <b>Tessaly</b> names the newest good
            backup and offers to restore it (<i>Restore</i>) or to go on with the file as it is
            (<i>Continue</i>).
        </p>
        <p>
            With a PostgreSQL server, the server's own backups apply (pg_dump, see the README);
            <b>Tessaly</b> makes no copies.
        </p>

)HTML"),
    wxTRANSLATE(R"HTML(        <h3>Keyboard</h3>
        <p>
            <i>Tab</i> and <i>Shift+Tab</i> move through the search fields, the buttons and the table; in the
            table they move from cell to cell and leave it after a row's last cell for the page tabs. <i>Space</i> selects or
            deselects the row of the table's cursor, <i>Shift</i> with the arrow keys selects several rows.
            <i>Delete</i>, <i>Print</i> and <i>Export quote as PDF</i> work on the cursor's row when no row is
            selected. In a <i>Material</i> or <i>Size</i> cell, typing a letter picks the first entry that starts
            with it. Questions before a deletion have <i>No</i> as their default: Enter answers No. The Quotes
            menu lists every command with its shortcut.
        </p>

)HTML"),
    wxTRANSLATE(R"HTML(        <h3>The table from the keyboard</h3>
        <p>
            <i>Tab</i> from the last button of the row above the table enters the table at the cursor's cell;
            in the table <i>Tab</i> and <i>Shift+Tab</i> move from cell to cell, and <i>Ctrl+Tab</i> or
            <i>Ctrl+Shift+Tab</i> leave it at once. While you type in a <i>Customer</i> cell, the stored customers
            that start with your typing show in a list: <i>Down</i> and <i>Up</i> move through it, <i>Enter</i>
            takes the highlighted name, <i>Escape</i> closes the list and keeps what you typed, and a click takes a
            name too. Search boxes show <i>-all-</i> in your language. The columns fit the window, the wide ones
            giving up width first, and selected rows stay readable when the table loses the focus.
        </p>

)HTML"),
    wxTRANSLATE(R"HTML(        <h3>Undo</h3>
        <p>
            Every change that is not saved yet can be taken back. <b>Edit &gt; Undo</b> (<i>Ctrl+Z</i>) names
            the change it takes back, for example <i>Undo Customer change</i>, and <b>Edit &gt; Redo</b>
            (<i>Ctrl+Shift+Z</i> or <i>Ctrl+Y</i>) makes it again. A change can be a cell you edited (with the
            price that followed from it), a row you added, rows that were never saved and that you deleted, or
            a choice in the write-conflict window. Undo puts the row back exactly as it was: its values, its
            colour and its place; a loaded quote whose only change is undone is white again and is not saved.
        </p>
        <p>
            Save, Search and Clear end the history: what Save wrote is in the database, and Search and Clear
            (after their question) empty the table. Deleting a stored quote ends it as well. While you type in
            a cell, <i>Ctrl+Z</i> takes back only the typing in that cell.
        </p>
        <p>
            <b>Edit &gt; Revert row to stored version</b> reads the selected quotes (or the cursor's) again and
            shows them as the database stores them now, dropping your unsaved changes; it works on edited
            quotes and on quotes another user changed meanwhile, and it can be undone too.
        </p>

)HTML"),
    wxTRANSLATE(R"HTML(        <h3>Quote numbers</h3>
        <p>
            A quote's number (its <i>ID</i>) is never given twice. A new quote always gets a number above every
            number given before, also after the quote with the highest number was deleted, so the number on a
            customer's quote always means that quote.
        </p>

)HTML"),
    wxTRANSLATE(R"HTML(        <p>
            A database made by an earlier version of <b>Tessaly</b> starts from its highest stored number when it
            is first opened. <i>File &gt; Restore from backup...</i> keeps the highest number given before the
            restore, so a quote made after the backup keeps its number for good.
        </p>

)HTML"),
    wxTRANSLATE(R"HTML(        <h3>Quote documents</h3>
        <p>
            <i>Print quote</i> and <i>Export quote as PDF</i> make one document for each selected stored quote:
            <i>Quote no. N</i> is the quote's number, its date the day the quote was generated, and its validity is
            counted from that day. The lines show <i>Pos</i>, <i>Description</i>, <i>Qty</i>, <i>Unit price</i> and
            <i>Amount</i> (quantity times unit price, rounded to the cent): position 1 is the quote itself, then come
            its further positions in their order; a free line shows its description alone, and a discount has a
            negative amount. The totals follow the last line. For one quote the PDF is saved under a name you choose
            (suggested: <i>Quote-&lt;number&gt;-&lt;customer&gt;.pdf</i>); for several you choose a folder and each
            quote's file is named so there. A quote of many positions continues on further pages with its header
            and the column headings repeated and <i>Page 1 of 2</i> at the bottom; a long description wraps inside
            its column.
        </p>
        <p>
            Amounts and dates are written in the computer's language (for example <i>1.234,50 &euro;</i> in German,
            <i>&euro;1,234.50</i> in English). With a VAT rate under <i>File &gt; Shop details...</i> the
            document shows <i>Net</i>, <i>VAT</i> and <i>Total</i>, rounded to the cent on the totals;
            <i>Prices include VAT</i> says the prices already include it. The tax number, logo (PNG, JPEG or SVG),
            terms and footer given there add the shop's tax number, logo, terms and a footer on every page. A logo that cannot be read is named in a warning and the
            document is made without it.
        </p>
        <p>
            <i>Email quote</i> (Quotes menu) attaches the PDF of the one selected quote to a new message in the
            desktop's mail program (through xdg-email), with the subject <i>Quote no. N from</i> and the shop's
            name. When no mail program can take it, an error box offers to save the PDF instead.
        </p>

)HTML"),
    wxTRANSLATE(R"HTML(        <p>
            Nothing a document shows is cut: the columns <i>Pos</i>, <i>Qty</i>, <i>Unit price</i> and <i>Amount</i>
            take the room their figures and headings need and <i>Description</i> the rest; a long name,
            description, customer, address, term or footer line wraps onto further lines of its own place, and a line
            longer than a page goes on at the top of the next page. The suggested file name starts with the word
            for quote in the program's language (<i>Angebot-17-...</i> in German, <i>Devis-17-...</i> in French).
        </p>
        <p>
            The question whether to mark the quotes sent comes once the preview's <i>Print</i> button has printed
            them, not when the preview opens; <i>Escape</i> closes the preview also after it. <i>Email quote</i>
            keeps the PDF files it hands to the mail program in the folder <i>tessaly/outbox</i> of your cache
            folder (<i>~/.cache</i>); files older than a day are removed when <b>Tessaly</b> starts. Without a mail
            program, the box says that no mail program is set up and offers to save the PDF instead.
        </p>

)HTML"),
    wxTRANSLATE(R"HTML(        <h3>Quotes, customers and prices</h3>
        <p>
            The window holds three pages, one tab each: <b>Quotes</b> (shown at start), <b>Customers</b> and
            <b>Prices</b>. <i>Ctrl+1</i>, <i>Ctrl+2</i> and <i>Ctrl+3</i> switch between them. Every page works
            like the quotes page: search fields and the buttons <i>Reset</i>, <i>Search</i>, <i>Clear</i>,
            <i>Add</i>, <i>Save</i> and <i>Delete</i> above a table whose row colours show what is saved. The
            commands of the Quotes menu and their shortcuts (Search, Reset, Add, Save, Delete selected, Clear)
            and <i>File &gt; Export view as CSV...</i> work on the page shown; printing and the PDF export are
            for quotes only. Before quitting, <b>Tessaly</b> asks about the unsaved rows of every page.
        </p>
        <dl>
            <dt><b>Prices</b></dt>
            <dd>one price per material and size. Material, size and price must all be given; a price is a
            number such as 30 or 12.50 (at most two decimals, not negative) and is kept as typed. A second
            price for a material and size already in the list is refused. As soon as this page saves or
            deletes, the quotes page offers the new materials and sizes and prices new quotes by the new
            list; saved quotes keep their prices.</dd>
            <dt><b>Customers</b></dt>
            <dd>name, address, email and phone. Only the name must be given, and no two customers may have
            the same name; an email, when given, must contain an @. The quotes page offers these names while
            you type a customer, and a printed quote shows the customer's details.</dd>
        </dl>
)HTML"),
    wxTRANSLATE(R"HTML(        <p>
            When you save a customer under a new name, <b>Tessaly</b> asks once whether that customer's quotes
            take the new name too: <i>Yes</i> renames them together with the customer, <i>No</i> saves the
            customer alone, and <i>Escape</i> saves nothing. A document for a customer whose name is not on the
            <b>Customers</b> page says so before it is made; <i>Cancel</i> makes no document.
        </p>
)HTML"),
    wxTRANSLATE(R"HTML(
        <p>
            Numbers may be typed as your desktop writes them: on a German or French desktop <i>24,90</i> is the
            same price as <i>24.90</i>. This holds for prices, unit prices, quantities, a price searched for, and
            the VAT rate and days of <i>Shop details</i>. A number is kept with a point (<i>24.90</i>), which the
            cell shows as soon as you leave it; thousands separators are refused, and the message gives its
            examples in your desktop's format.
        </p>
        <p>
            When Save cannot store a row, the row turns red with the reason, and one box lists each such row with
            its reason; a quote, price or customer that is stored already is named by its ID, with the fields the
            two share. <i>Delete</i> asks before stored rows are deleted from the database; rows that were never
            saved are only removed from the list, and the question says so.
        </p>
)HTML"),
    wxTRANSLATE(R"HTML(
        <h3>A quote's life</h3>
        <p>
            Every quote has a stage in the <i>Status</i> column: <i>Draft</i>, <i>Sent</i>, <i>Accepted</i> or
            <i>Declined</i>; a quote saved before stages existed is a draft. Change it in the grid like any other
            cell (then Save), or with <b>Quotes &gt; Mark as sent</b> (<i>Ctrl+Shift+S</i>), <b>Mark as
            accepted</b> and <b>Mark as declined</b>, which mark the selected quotes (or the cursor's) and save
            them at once; other unsaved rows stay unsaved.
        </p>
        <p>
            A quote holds for the days of <i>Valid for (days)</i> under <i>File &gt; Shop details...</i> (30 without it)
            from the day it was generated. A sent quote past that shows <i>Sent (expired)</i>, and its tooltip
            says the day it expired; the printed quote says <i>Valid until</i> and the date. The <i>Status</i>
            box of the search row finds drafts, sent quotes, expired ones, accepted or declined ones.
        </p>
        <p>
            After printing, exporting or emailing a document that holds drafts, <b>Tessaly</b> asks whether to
            mark them sent. The status bar's right field sums the quotes shown: how many, what is still open
            (drafts and sent quotes not expired) and what was accepted, in the shop's currency.
        </p>
)HTML"),
    wxTRANSLATE(R"HTML(        <p>
            The sums follow every change of the rows shown, <i>Undo</i>, <i>Redo</i>, <i>Revert row</i> and a
            restore included; before the first search the field is empty.
        </p>
)HTML"),
    wxTRANSLATE(R"HTML(
        <h3>Shop details</h3>
        <p>
            <i>File &gt; Shop details...</i> shows the shop's details that every quote document prints: name,
            address, phone, email, tax number, currency, VAT rate, whether the prices include VAT, how many days a
            quote is valid, the logo (<i>Choose...</i> picks a PNG, JPEG or SVG file, <i>Remove</i> takes it away), the
            terms and the footer. Address, terms and footer may have several lines, and every value may hold colons
            and any character, such as <i>IBAN: DE12 3456</i> or a web address. Beside the form you see the top of the
            document as these details make it.
        </p>
        <p>
            The details are kept in the database beside the quotes, the logo itself included, so every PC that
            shares the database prints the same, and backups carry them. <i>OK</i> saves them there; every PC uses
            them from its next document. When another PC saved the shop details while the form was open, <i>OK</i>
            shows both versions, as for a quote, and you choose: keep both changes, keep yours, or take theirs.
            <i>Cancel</i> or <i>Escape</i> changes nothing. When the database cannot be written, an error box says
            why and the form keeps what you typed.
        </p>
        <p>
            Shop details that an older version kept in the <i>[Shop]</i> section of config.ini move into the database
            once, at the first start, and the status bar says so; from then on that section is not read.
        </p>
)HTML"),
    wxTRANSLATE(R"HTML(
        <h3>Sorting</h3>
        <p>
            Click a column's label to sort the rows in the table by it; click it again to sort the other way. An
            arrow marks the column. Numbers such as the ID and the price sort by their value, dates by time, and
            texts as your language sorts them (in German <i>&Auml;pfel</i> comes before <i>Zebra</i>). Rows that are
            not saved yet stay at the top in their order. Every row keeps its colour, state and number, so Save
            afterwards stores each row in its own entry. <i>Undo</i> puts the rows back in their order. The next
            <i>Search</i> shows the rows in the usual order again, highest number first, without the arrow.
        </p>
)HTML"),
    wxTRANSLATE(R"HTML(
        <h3>Overview</h3>
        <p>
            <i>Quotes &gt; Overview...</i> opens a window with a bar chart of the quotes generated per month: the
            last twelve months up to this one (fewer when the quotes start later; a month without quotes shows an
            empty bar). Each bar is the month's value, split into <b>Accepted</b>, <b>Open</b> (drafts and sent
            quotes still valid) and <b>Declined or expired</b> (sent quotes older than the days a quote is valid,
            set under File &gt; Shop details..., 30 by default), with the number of quotes above it. Each quote counts once,
            with its total (all its positions); a quote without one counts only as a quote.
        </p>
        <p>
            The overview covers the quotes that the Quotes page's search fields select (all of them when the
            fields are empty). Beside the chart: the number of quotes, their total value, the acceptance rate
            (accepted out of accepted, declined and expired), the average quote, and the ten customers with the
            highest accepted value. Double-click a customer to search the Quotes page for that customer.
            <i>Save as PNG...</i> saves the chart as an image, <i>Copy</i> puts it on the clipboard, and
            <i>Escape</i> closes the window. Choose <i>Overview...</i> again after a new search to bring the
            window up to date.
        </p>
)HTML"),
    wxTRANSLATE(R"HTML(
        <p>
            The saved image carries the window's heading (the months it covers, and whether the search fields
            select the quotes) as its title, and the window's status bar then says <i>Saved</i> and the file's
            name.
        </p>
)HTML"),
    wxTRANSLATE(R"HTML(
        <h3>Positions of a quote</h3>
        <p>
            Below the quotes, the <b>positions</b> pane shows the further lines of the quote under the cursor: Pos,
            Description, Material, Size, Qty, Unit price and Amount (quantity times unit price, rounded to the
            cent). Its first line, in grey, is the quote's own line (Pos 1: its name, material, size, quantity and
            price); it is edited in the quotes grid above, never in the pane. A line with a material and a size
            takes its unit price from the price list, as a quote does. Leave both empty for a free line such as
            fitting or delivery, and type its unit price; a negative price such as -50 is a discount. Description
            is required, the quantity is a whole number from 1 to 999999 (1 for a new line).
        </p>
        <p>
            The pane's own <i>Add</i>, <i>Save</i> and <i>Delete</i> work on its lines, and so do Ctrl+N, Ctrl+S,
            Ctrl+Delete and the Edit menu while the pane has the focus. <i>Move up</i> and <i>Move down</i> swap a
            line with its neighbour and their numbers; <i>Save</i> then writes both. Every save or delete of
            positions sets the quote's Total in the same step. A new quote must be saved before it gets positions:
            until then the pane stays empty and its <i>Add</i> is greyed. Moving the cursor to another quote,
            Search, Clear and quitting ask first when the pane holds unsaved lines; <i>No</i> or <i>Escape</i>
            keeps everything, the cursor stays on the quote. Two lines of the same panel are fine: positions are
            not checked as duplicates. A line another user changed meanwhile turns yellow, as on the other pages;
            double-click its ID to compare and choose.
        </p>
)HTML"),
    wxTRANSLATE(R"HTML(
        <h3>Languages</h3>
        <p>
            <b>Tessaly</b> speaks the language of your desktop: German on a German desktop, French on a French one,
            English on any other. Only the texts change: materials, sizes and everything else you store stay as you
            typed them, and numbers are typed as your desktop writes them or with a point, and kept with a point.
        </p>
)HTML"),
    wxTRANSLATE(R"HTML(
        <h3>Combining and duplicating quotes</h3>
        <p>
            <b>Quotes &gt; Combine into one quote...</b> (<i>Ctrl+Shift+M</i>) makes one quote of the selected
            quotes of one customer. The first of them in the table, the one nearest the top, stays the quote. Each
            of the others, in the table's order, becomes a further position of it (its name as the description,
            with its material, size, quantity and unit price), followed by its own further positions, numbered on
            after the last; then the others are deleted as quotes. A question lists the quotes first, and only
            <i>Yes</i> combines them. It all happens in one step: when another user changed or deleted one of the
            quotes after you loaded it, nothing changes and a box names them (double-click an ID to compare).
            Fewer than two quotes, quotes of different customers and rows with unsaved changes are refused with a
            message.
        </p>
        <p>
            <b>Quotes &gt; Duplicate quote</b> (<i>Ctrl+D</i>) saves a copy of the quote under the cursor, with its
            further positions, as a new <i>Draft</i> dated now, the way you renew a quote that expired. The copy
            gets a number of its own, is saved at once and shows selected at the top of the table; it is not
            refused as a duplicate of the quote it was copied from. Only a saved quote can be duplicated: save or
            clear the changes of its row first.
        </p>
        <p>
            Deleting a quote deletes its further positions with it, and the question before it names them
            (<i>and its 3 positions</i>). A quote that is not deleted, because another user changed it meanwhile
            or the database refused, keeps them all.
        </p>
)HTML"),
    wxTRANSLATE(R"HTML(
        <h3>Quantities and totals</h3>
        <p>
            A quote offers its panel in a quantity, <i>Qty</i>: a whole number from 1 to 999999, 1 in a new row and
            in every quote saved before quantities existed. Type it in the grid like any other cell; <i>Save</i>
            refuses anything else (0, a negative or decimal number, text) with a message in the row.
        </p>
        <p>
            <i>Total</i>, beside <i>Price</i>, is what the whole quote comes to: its own line (quantity times price)
            and its further positions (quantity times unit price each, a discount taken off), each rounded to the
            cent, shown in the shop's currency. The database works it out whenever the quote or its positions are
            saved, so it is never typed; while you change a row's quantity, material or size, its total follows at
            once. <i>Qty</i> and <i>Total</i> sort as numbers. The status bar's sums and the overview count quotes,
            not positions, each with its total; a quote without a total (its price is no number), or with one below
            zero, counts only as a quote.
        </p>
        <p>
            On the quotes page, <i>File &gt; Export view as CSV...</i> writes one line per position: the quote's own
            line as position 1, then its further positions, each line with the quote's <i>ID</i>, name and customer.
            The columns are ID, Name, Customer, Position, Description, Material, Size, Qty, Unit price, Amount
            (quantity times unit price), Total (the quote's), Status, Generated and Updated. Backups, their restore
            and <i>tessaly-init --copy-to-server</i> carry every quote's positions with it.
        </p>
)HTML"),
    wxTRANSLATE(R"HTML(        <h3>Requirements and dependencies</h3>
        <p>
            <b>Tessaly</b> is based on the <b>SQLite</b> database. It keeps the quotes in the database file that
            <i>DatabasePath</i> in <i>config.ini</i> names, or, when <i>DatabaseServer</i> is set there, on that
            PostgreSQL server, which several PCs can share.
        </p>

)HTML"),
    wxTRANSLATE(R"HTML(        <h3>Database Setup</h3>
        <p><b>Tessaly</b> ships with a ready-to-use blank database file, <i>database1.db</i>.</p>
        <p>To reset the database file to a blank database:</p>
        <p>
            1. Open <i>config.ini</i>, set <i>Debug</i> to 1 and save the file.<br>
            2. Start <b>Tessaly</b> and use the <i>Setup</i> and <i>Delete</i> controls at the top of the
            window to reset the database file to a blank database.
        </p>
        <p class="warning">Warning: All data would be permanently lost.</p>
        <p>3. Afterwards open <i>config.ini</i> again, set <i>Debug</i> back to 0 and save the file.</p>

)HTML"),
};

// Puts the page together from the head, the sections in the order of their array, and the tail.
// The caller's function turns a section's UTF-8 text into the string to show, and that is the one
// point where the English page and the translated page differ; the head and tail go round it and
// are the same in both. The function is used during the call and not kept, so a short-lived lambda
// can be passed. Nothing is put between the parts: each section brings its own indentation and
// line breaks.
wxString JoinedPage(const std::function<wxString(const char*)>& section)
{
    // The encoding is named outright because a wxString made from a plain char pointer is read in
    // the encoding of the current locale. FromUTF8 gives an empty string for bytes that are not
    // valid UTF-8, so a source file saved in another encoding would lose a whole section, such as
    // the one with "åsa" in it, without an error.
    wxString page = wxString::FromUTF8(HELP_PAGE_HEAD);
    // A section added to the array appears in both pages with no change here. The order matters,
    // because some sections have no heading of their own and continue the one before: the text on
    // a database made by an earlier version belongs under "Quote numbers". The comma after each
    // entry matters too. wxTRANSLATE leaves just the literal, so two entries without a comma
    // between them join into one string, and that string matches neither of the texts collected
    // for translation.
    for (const char* text : HELP_PAGE_SECTIONS)
        page += section(text);
    // The tail is converted here and not passed to the section function, so no translation is
    // looked up for it.
    return page + wxString::FromUTF8(HELP_PAGE_TAIL);
}
} // namespace

// The page in English as written, whatever the language of the desktop. It is built once, while
// the program's static objects are initialised and before main starts, which works because the
// head, sections and tail are plain character data that exist before any such code runs. The
// initialiser of a static object in another source file must not read it, since the order between
// source files is not fixed. Numbers in the text are typed in: 14 backups repeats
// DEFAULT_BACKUP_KEEP, and 999999 is the largest number with QUANTITY_MAX_DIGITS (6) digits, so a
// change to either constant needs the text changed as well.
const wxString HELP_PAGE_HTML = JoinedPage([](const char* text) { return wxString::FromUTF8(text); });

// Builds the page anew at each call, so it follows the translations loaded at that moment; a
// stored copy made during static initialisation would be too early for them. Translation works
// section by section: one without an entry in the catalogue comes out in English among translated
// ones. The whole section is the key of the lookup, so changing a single letter or space of its
// English text makes it fall back to English until the catalogues carry the new text.
wxString HelpPageHtml()
{
    // This is where the lookup happens, since wxTRANSLATE in the array only marks a text for
    // collection and returns it unchanged. The text is converted from UTF-8 first so that the key
    // has the right characters; read in another encoding, a section with letters such as "å" or
    // "Ä" would not match its entry. The lambda returns a wxString by value, so the page is joined
    // from a copy of its own.
    return JoinedPage([](const char* text) { return wxGetTranslation(wxString::FromUTF8(text)); });
}

// The program's version, separate from DATABASE_VERSION, which belongs to the database schema: one
// can change without the other. The help sections do not contain it, so raising it leaves their
// translations valid. In C++ a const at namespace scope is private to its source file unless an
// extern declaration comes before it, so other files can reach a constant defined here only
// through such a declaration.
const wxString APP_VERSION = "0.1.2";

// Placeholders until the project has a real mailbox and site.
const wxString ABOUT_CONTACT_EMAIL = "tessaly@example.org";
const wxString ABOUT_WEBSITE_URL = "https://tessaly.example.org";
