<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE TS>
<TS version="2.1" sourcelanguage="en">
    <context>
        <name></name>
        <message id="101">
            <source>&amp;About Nudger...</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="102">
            <source>The MAC address was not found in the neighbour table: the host did not answer on the local network. Check that it is running and on this network.</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="103">
            <source>Could not initialize the socket library.</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="104">
            <source>Enter an IP address.</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="108">
            <source>Select a host first.</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="109">
            <source>%1(%2) is on another network. Send the magic packet anyway?</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="110">
            <source>The IP address is not set.</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="111">
            <source>The MAC address is not valid.</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="112">
            <source> Active</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="113">
            <source>Comment</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="114">
            <source>IP Address</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="115">
            <source>Netmask</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="116">
            <source>MAC Address</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="117">
            <source>Select only one host.</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="119">
            <source>%1(%2) will be removed. Are you sure?</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="120">
            <source>Could not find the IP address of the host.</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="121">
            <source>Enter an IP address or a host name.</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="122">
            <source>Could not find the host name of the IP address.</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="123">
            <source>Host Name</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="126">
            <source>The maximum number of hosts has been reached.</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="127">
            <source>Close</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="131">
            <source>The selected hosts will be shut down.
Are you sure?</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="132">
            <source>Remote shutdown failed: %1
The host must allow remote shutdown, and net must be able to log on to it with your Samba or Kerberos credentials.</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="133">
            <source>The host address is empty.</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="134">
            <source>Double-click the first column to send the magic packet</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="135">
            <source>Could not find this computer's IP address.</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="136">
            <source>Running hosts will be found by sending an ICMP echo request to every address in the range.
Continue?</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="137">
            <source>Host Collection</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="138">
            <source>ICMP echo cannot be used.
Clear &quot;Do not use the ping command&quot; in Options to probe with ping.</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="139">
            <source>The selected hosts will be removed.
Are you sure?</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="140">
            <source>Host collection was canceled.</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="141">
            <source>There is nothing to paste.</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="142">
            <source>The text is not in the host format (name,comment,IP address,netmask,MAC address on each line).</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="143">
            <source>Hosts found</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="20001">
            <source>&amp;File</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="20002">
            <source>&amp;Edit</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="20003">
            <source>&amp;View</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="20004">
            <source>&amp;Tools</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="20005">
            <source>&amp;Help</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="20101">
            <source>E&amp;xit</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="20102">
            <source>&amp;Append...</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="20103">
            <source>&amp;Insert...</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="20104">
            <source>&amp;Edit...</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="20105">
            <source>&amp;Remove	Del</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="20106">
            <source>Cu&amp;t	Ctrl+X</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="20107">
            <source>&amp;Copy	Ctrl+C</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="20108">
            <source>&amp;Paste	Ctrl+V</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="20109">
            <source>&amp;Select All	Ctrl+A</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="20110">
            <source>Move &amp;Up	Ctrl+U</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="20111">
            <source>Move &amp;Down	Ctrl+D</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="20112">
            <source>&amp;Refresh	Ctrl+R</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="20113">
            <source>&amp;Refresh	Ctrl+R</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="20114">
            <source>&amp;Check Selected Hosts	Ctrl+P</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="20115">
            <source>Start &amp;Auto Refresh</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="20116">
            <source>S&amp;top Auto Refresh</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="20117">
            <source>&amp;Wake Up	Ctrl+W</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="20118">
            <source>Get &amp;IP Address...</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="20119">
            <source>Get &amp;MAC Address...</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="20120">
            <source>Get Host &amp;Name...</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="20121">
            <source>Send &amp;Ping...</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="20122">
            <source>&amp;Collect Hosts...</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="20123">
            <source>&amp;Shut Down Windows Hosts</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="20124">
            <source>&amp;Options...</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="21001">
            <source>OK</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="21002">
            <source>Cancel</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="21003">
            <source>Get...</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="21010">
            <source>Nudger</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="21020">
            <source>About Nudger</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="21021">
            <source>File Version</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="21022">
            <source>Copyright</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="21100">
            <source>Edit Host</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="21101">
            <source>Host Name:</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="21102">
            <source>IP Address:</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="21103">
            <source>Netmask:</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="21104">
            <source>MAC Address:</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="21105">
            <source>Comment:</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="21200">
            <source>Options</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="21201">
            <source>ICMP reply timeout:</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="21202">
            <source>milliseconds</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="21203">
            <source>Maximum number of hosts:</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="21204">
            <source>Destination port:</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="21205">
            <source>Usually 7 (Echo)</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="21206">
            <source>Check the status of every host at startup</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="21207">
            <source>Do not use the ping command</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="21208">
            <source>Ask before sending a magic packet to another network</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="21209">
            <source>Refresh automatically</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="21210">
            <source>Auto refresh interval:</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="21211">
            <source>seconds</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="21212">
            <source>Show the active mark as an icon</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="21213">
            <source>Show the active mark as text</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="21214">
            <source>Active mark: background</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="21215">
            <source>Text color</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="21216">
            <source>Mark text</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="21300">
            <source>Get IP Address</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="21301">
            <source>Looks up the IP address of a host name.</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="21302">
            <source>Host Name:</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="21303">
            <source>IP Address:</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="21304">
            <source>Get IP Address</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="21400">
            <source>Get MAC Address</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="21401">
            <source>Finds the MAC address of a host on the local network.</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="21402">
            <source>Host Name or IP Address:</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="21403">
            <source>MAC Address:</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="21404">
            <source>Get MAC Address</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="21405">
            <source>Note: the host must be running for its MAC address to be found.</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="21500">
            <source>Get Host Name</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="21501">
            <source>Looks up the host name of an IP address.</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="21502">
            <source>IP Address:</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="21503">
            <source>Host Name:</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="21600">
            <source>Send ICMP</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="21601">
            <source>Sends an ICMP echo request to a host.</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="21602">
            <source>Host Name or IP Address:</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="21603">
            <source>Send</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="21604">
            <source>Status:</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="21700">
            <source>Collect Hosts</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="21701">
            <source>Start</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="21702">
            <source>Start IP Address:</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="21703">
            <source>Finds running hosts by sending an ICMP echo request to each address below.</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="21704">
            <source>End IP Address:</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="21705">
            <source>～</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="21706">
            <source>ICMP reply timeout:</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="21707">
            <source>ms</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="21708">
            <source>Netmask:</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="21800">
            <source>Collecting Hosts</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="21801">
            <source>Stop</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="21802">
            <source>Progress:</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="21803">
            <source>000.000.000.000</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="21804">
            <source>Checking:</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="22001">
            <source>Checking IP address %1</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="22003">
            <source>ICMP_Init(): error:(%1)%2</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="22004">
            <source>Could not send the magic packet: %1</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="22005">
            <source>%1 Ver.%2.%3</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="22006">
            <source>Host %1 is alive.</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="22007">
            <source>Host %1 is not alive.</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="22011">
            <source>Line %1: the host name is longer than %2 bytes.</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="22012">
            <source>Line %1: the comment is longer than %2 bytes.</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="22013">
            <source>Line %1: the IP address is longer than %2 bytes.</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="22014">
            <source>Line %1: the netmask is longer than %2 bytes.</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="22015">
            <source>Line %1: the MAC address is longer than %2 bytes.</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="22016">
            <source>Port %1 is not a valid destination port. Set a port from 1 to 65535 in Options (usually 7 or 9).</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="22101">
            <source>Enter a whole number.</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="22102">
            <source>Enter a whole number from %1 to %2.</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="22103">
            <source>%1 must be a whole number from %2 to %3.</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="22201">
            <source>The settings could not be saved to %1.
%2</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="22202">
            <source>Some text cannot be written in the code page of the settings file %1, so the file is now written as UTF-8. The original file was kept as %2.</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="22203">
            <source>The settings file %1 cannot be read (%2), so the settings are read from and saved to %3.</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="22204">
            <source>cannot read the settings file %1: %2</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="22205">
            <source>the settings file %1 is in use by a running window (process %2), which writes all of it when it closes; close it and try again</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="22206">
            <source>cannot write the settings file %1: %2</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="22207">
            <source>some text cannot be written in the code page of the settings file %1, so the file is now written as UTF-8; the original file was kept as %2</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="22301">
            <source>Relay %1: %2</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="23005">
            <source>%1: %2 (at %3)</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="23006">
            <source>%1: %2</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="23007">
            <source>ICMP echo, %1 ms</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="23008">
            <source>TCP %1, %2 ms</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="23009">
            <source>ARP only</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="23010">
            <source>%1 answers at this address</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="23011">
            <source>no answer</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="23012">
            <source>not checked yet</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="23013">
            <source>no address to check</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="23020">
            <source>TCP ports checked:</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="23021">
            <source>Comma list; empty: ping only</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="23022">
            <source>Tell another machine at a host's address by its MAC address</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="23023">
            <source>%1: &quot;%2&quot; is not a port number from 1 to 65535.</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="23024">
            <source>%1: at most %2 ports.</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="23100">
            <source>Magic packet sent to %1 (%2:%3)</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="23101">
            <source>Magic packet sent to %1 through %2</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="23102">
            <source>%1 up, %2 silent, %3 down - checked %4</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="23103">
            <source>%1 up, %2 silent, %3 down, %4 other - checked %5</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="23104">
            <source>Sweep: %1 found, %2 added, %3 skipped as duplicates</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="23110">
            <source>waking %1 s</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="23111">
            <source>going down %1 s</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="23120">
            <source>%1 is up after %2 s</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="23121">
            <source>%1 did not come up within %2 s (%3)</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="23122">
            <source>its network card answers, nothing else does</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="23123">
            <source>nothing answered</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="23124">
            <source>another machine holds its address</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="23125">
            <source>it could not be probed</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="23126">
            <source>it still answers</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="23130">
            <source>%1 is down after %2 s</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="23131">
            <source>%1 did not go down within %2 s (%3)</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="23140">
            <source>Nudger: %1 up, %2 waking, %3 silent, %4 down, %5 other</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="23142">
            <source>More...</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="23143">
            <source>Wake</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="23144">
            <source>Refresh</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="23145">
            <source>Show the Window</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="23146">
            <source>Hide the Window</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="23147">
            <source>Quit</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="23150">
            <source>waking</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="23151">
            <source>unknown</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="23152">
            <source>up</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="23153">
            <source>silent</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="23154">
            <source>down</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="23155">
            <source>other</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="23170">
            <source>Follow a woken host for:</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="23171">
            <source>Tell the desktop whether a woken host came up</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="23172">
            <source>Close to the tray</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="23300">
            <source>The SecureOn password is not valid: write 6 bytes as xx:xx:xx:xx:xx:xx or 4 bytes as a.b.c.d.</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="23301">
            <source>A SecureOn password is never sent through a relay, where it would stand on a command line: wake this host from its own network.</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="23302">
            <source>%1 has no SSH_POWER setting, so it cannot be shut down or suspended over SSH.</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="23303">
            <source>%1: SSH_POWER &quot;%2&quot; is not an SSH destination (user@host or user@host:port; without a host, the host's IPv4 address).</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="23304">
            <source>%1: the command &quot;%2&quot; holds a control character.</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="23305">
            <source>%1: &quot;%2&quot; over SSH failed: %3</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="23306">
            <source>%1: &quot;%2&quot; was run over SSH.</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="23307">
            <source>The selected hosts will be shut down over SSH.
Are you sure?</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="23308">
            <source>The selected hosts will be suspended over SSH.
Are you sure?</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="23350">
            <source>Shut &amp;Down over SSH</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="23351">
            <source>S&amp;uspend over SSH</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="23360">
            <source>Advanced...</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="23361">
            <source>Advanced Host Settings</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="23362">
            <source>SSH (user@host:port):</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="23363">
            <source>Shut down command:</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="23364">
            <source>Suspend command:</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="23365">
            <source>SecureOn password:</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="23366">
            <source>SSH empty: a Windows host. &quot;user@&quot; alone: the host's address. Empty commands: systemctl poweroff, systemctl suspend.</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="23367">
            <source>&quot;%1&quot; is not an SSH destination: write user@host or user@host:port, or user@ for the host's address.</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="32777">
            <source>Adds a new host at the end of the list</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="32779">
            <source>Inserts a new host before the selected one</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="32780">
            <source>Edits the selected host</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="32781">
            <source>Removes the selected hosts</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="32783">
            <source>Checks which hosts are running</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="32785">
            <source>Sends a magic packet to the selected hosts</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="32795">
            <source>Changes the options</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="32799">
            <source>Looks up the IP address of a host name</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="32801">
            <source>Finds the MAC address of a host</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="32803">
            <source>Looks up the host name of an IP address</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="32808">
            <source>Checks whether the selected hosts are running</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="32815">
            <source>Starts checking the hosts at regular intervals</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="32817">
            <source>Stops checking the hosts at regular intervals</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="32828">
            <source>Sends an ICMP echo request to a host</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="32830">
            <source>Shuts down the selected Windows hosts</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="32836">
            <source>Finds the running hosts on the local network</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="32838">
            <source>Moves the selected host up one row</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="32840">
            <source>Moves the selected host down one row</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="33040">
            <source>Shuts down the selected Linux hosts over SSH</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="33041">
            <source>Suspends the selected Linux hosts over SSH</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="57634">
            <source>Copies the selected hosts to the clipboard</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="57635">
            <source>Moves the selected hosts to the clipboard</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="57637">
            <source>Inserts the hosts from the clipboard</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="57642">
            <source>Selects every host in the list</source>
            <translation type="unfinished"></translation>
        </message>
        <message id="57665">
            <source>Closes Nudger</source>
            <translation type="unfinished"></translation>
        </message>
    </context>
</TS>
